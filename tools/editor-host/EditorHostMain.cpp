// zanthor-host --plugin PATH [--zoom N] [--screenshot FILE --after MS]
//
// Loads a built deliverable (the .vst3 bundle or the VST2-compatible .so), opens its editor in a
// desktop window and plays it at real-time pace. --zoom first writes the window-size setting
// (0..4) into the plug-in's settings file; --screenshot saves what the window shows as PNG once
// --after milliseconds have passed, then exits.
#include "HostWindow.h"
#include "WindowCapture.h"
#include <core/CoreServices.h>
#include <core/GlobalSettings.h>
#include <iostream>

namespace
{
    struct Options
    {
        juce::File plugin, screenshot;
        int zoom = -1;
        int afterMs = 2000;
    };

    const char* const usage = "usage: zanthor-host --plugin PATH [--zoom 0..4] [--screenshot FILE.png --after MS]";

    bool parse (const juce::StringArray& args, Options& options, juce::String& error)
    {
        for (int i = 0; i < args.size(); ++i)
        {
            const auto& arg = args[i];
            const bool hasValue = i + 1 < args.size();
            const auto value = hasValue ? args[i + 1] : juce::String();

            if ((arg == "--plugin" || arg == "--zoom" || arg == "--screenshot" || arg == "--after") && ! hasValue)
            {
                error = arg + " needs a value";
                return false;
            }

            if (arg == "--plugin")
                options.plugin = juce::File::getCurrentWorkingDirectory().getChildFile (value);
            else if (arg == "--screenshot")
                options.screenshot = juce::File::getCurrentWorkingDirectory().getChildFile (value);
            else if (arg == "--zoom" && value.containsOnly ("0123456789") && value.getIntValue() < 5)
                options.zoom = value.getIntValue();
            else if (arg == "--after" && value.containsOnly ("0123456789") && value.length() < 8)
                options.afterMs = value.getIntValue();
            else
            {
                error = "unknown option or bad value: " + arg + (hasValue ? " " + value : juce::String());
                return false;
            }

            ++i;
        }

        if (options.plugin == juce::File())
            error = "--plugin is required";

        return error.isEmpty();
    }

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
            Options options;
            juce::String error;

            if (! parse (getCommandLineParameterArray(), options, error))
                return fail (error + "\n" + usage);

            if (options.zoom >= 0)
                writeWindowSize (options.zoom);

            auto plugin = loadPlugin (options.plugin, error);
            if (plugin == nullptr)
                return fail (error);

            window = std::make_unique<HostWindow> (std::move (plugin));

            if (options.screenshot != juce::File())
                juce::Timer::callAfterDelay (options.afterMs, [this, file = options.screenshot] { saveScreenshot (file); });
        }

        void shutdown() override    { window.reset(); }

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

        std::unique_ptr<HostWindow> window;
    };
}

START_JUCE_APPLICATION (EditorHostApplication)
