#pragma once

#include "MidiFilePlayer.h"
#include <tools/pluginhost/LoadedPlugin.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <atomic>
#include <memory>

// A desktop window around a loaded plug-in's editor, titled with the plug-in's name, while a
// thread of its own renders blocks of silence at real-time pace, so that notes played on the
// editor's keyboard, or by a MIDI file player, sound through the plug-in and move its scope and
// meter (nothing is played out: no audio device is needed). The window follows the editor's size.
class HostWindow final : public juce::DocumentWindow,
                         private juce::Thread
{
public:
    // The player, when given, feeds the plug-in every block. Without the editor the window is an
    // empty one of the host's own: what the host costs with the plug-in loaded and no editor open.
    HostWindow (std::unique_ptr<LoadedPlugin> plugin, std::unique_ptr<MidiFilePlayer> midiPlayer, bool withEditor = true);
    ~HostWindow() override;

    void closeButtonPressed() override;

    juce::Thread::ThreadID getAudioThreadId() const    { return getThreadId(); }

    static constexpr double sampleRate = 44100.0;
    static constexpr int blockSize = 512;

private:
    void run() override;

    std::unique_ptr<LoadedPlugin> plugin;
    std::unique_ptr<MidiFilePlayer> midiPlayer;
    std::unique_ptr<juce::Component> editor;
};
