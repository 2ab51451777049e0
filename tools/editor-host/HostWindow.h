#pragma once

#include <tools/pluginhost/LoadedPlugin.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <atomic>
#include <memory>

// A desktop window around a loaded plug-in's editor, titled with the plug-in's name, while a
// thread of its own renders blocks of silence at real-time pace, so that notes played on the
// editor's keyboard sound through the plug-in and move its scope and meter (nothing is played
// out: no audio device is needed).
class HostWindow final : public juce::DocumentWindow,
                         private juce::Thread
{
public:
    explicit HostWindow (std::unique_ptr<LoadedPlugin> plugin);
    ~HostWindow() override;

    void closeButtonPressed() override;

    static constexpr double sampleRate = 44100.0;
    static constexpr int blockSize = 512;

private:
    void run() override;

    std::unique_ptr<LoadedPlugin> plugin;
    std::unique_ptr<juce::Component> editor;
};
