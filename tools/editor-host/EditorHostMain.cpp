// zanthor-host --plugin PATH [--zoom N] [--screenshot FILE --after MS] [--cpu-report SECONDS]
//               [--midi FILE.mid [--midi-loop]] [--print-parameters] [--no-editor]
//
// Loads a built deliverable (the .vst3 bundle or the VST2-compatible .so), opens its editor in a
// desktop window and plays it at real-time pace. --zoom first writes the window-size setting
// (0..4) into the plug-in's settings file; --screenshot saves what the window shows as PNG once
// --after milliseconds have passed, then exits; --cpu-report prints the process's CPU use over
// that many seconds, then exits. --midi plays a standard MIDI file into the plug-in (once, or
// over and over with --midi-loop); --print-parameters prints every parameter change the plug-in
// reports to its host. --no-editor leaves the editor closed (an empty window of the host's own),
// which --cpu-report then measures as the host's own cost.
#include "CpuReport.h"
#include "HostOptions.h"
#include "HostWindow.h"
#include "ParameterPrinter.h"
#include "WindowCapture.h"
#include <core/CoreServices.h>
#include <core/GlobalSettings.h>
#include <iostream>

namespace
{
    void writeWindowSize (int zoom)
    {
        const juce::File file (CoreServices::defaultDataFolder() + "Settings.xml");
        int settings[numGlobalSettings];
        loadSettingsFile (file, settings);
        settings[settingWindowSize] = zoom;
        file.getParentDirectory().createDirectory();
        saveSettingsFile (file, settings);
    }

    class EditorHostApplication final : public juce::JUCEApplication
    {
    public:
        const juce::String getApplicationName() override       { return "zanthor-host"; }
        const juce::String getApplicationVersion() override    { return "1.0"; }
        bool moreThanOneInstanceAllowed() override             { return true; }

        void initialise (const juce::String&) override
        {
            const auto parsed = parseHostOptions (getCommandLineParameterArray(), juce::File::getCurrentWorkingDirectory());
            const auto& options = parsed.options;

            if (! parsed.ok())
                return fail (parsed.error + "\n" + hostUsage);

            std::unique_ptr<MidiFilePlayer> player;

            if (options.midiFile != juce::File())
                if (auto error = loadMidiFilePlayer (options.midiFile, HostWindow::sampleRate, options.midiLoop, player); error.isNotEmpty())
                    return fail (error);

            if (player != nullptr && options.midiLoop && ! player->isRepeating())
                std::cerr << "zanthor-host: " << options.midiFile.getFileName() << " has no length; it is played once" << std::endl;

            if (options.zoom >= 0)
                writeWindowSize (options.zoom);

            juce::String error;
            auto plugin = loadPlugin (options.plugin, error);
            if (plugin == nullptr)
                return fail (error);

            if (options.printParameters)
            {
                printer = std::make_unique<ParameterPrinter> (*plugin, std::cout);
                plugin->onParameterReported = [p = printer.get()] (int index, float value) { p->report (index, value); };
            }

            window = std::make_unique<HostWindow> (std::move (plugin), std::move (player), ! options.noEditor);

            if (options.screenshot != juce::File())
                juce::Timer::callAfterDelay (options.afterMs, [this, file = options.screenshot] { saveScreenshot (file); });

            if (options.cpuReportSeconds > 0)
                cpuReport = std::make_unique<CpuReport> (options.cpuReportSeconds, window->getAudioThreadId(),
                                                         [this] (const juce::String& line)
                                                         {
                                                             std::cout << line << std::endl;
                                                             quit();
                                                         });
        }

        void shutdown() override
        {
            cpuReport.reset();
            window.reset();
            printer.reset();
        }

    private:
        void saveScreenshot (const juce::File& file)
        {
            auto* peer = window != nullptr ? window->getPeer() : nullptr;
            const auto image = peer != nullptr ? captureWindow (*peer) : juce::Image();
            juce::PNGImageFormat png;
            file.deleteFile();

            if (juce::FileOutputStream out (file); ! image.isValid() || ! out.openedOk() || ! png.writeImageToStream (image, out))
                return fail ("cannot save the screenshot to " + file.getFullPathName());

            std::cout << "Saved " << file.getFullPathName() << std::endl;
            quit();
        }

        void fail (const juce::String& message)
        {
            std::cerr << "zanthor-host: " << message << std::endl;
            setApplicationReturnValue (1);
            quit();
        }

        // The printer outlives the window, which holds the plug-in that reports to it.
        std::unique_ptr<ParameterPrinter> printer;
        std::unique_ptr<HostWindow> window;
        std::unique_ptr<CpuReport> cpuReport;
    };
}

START_JUCE_APPLICATION (EditorHostApplication)
