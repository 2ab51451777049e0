/*
 * Starts a JUCE desktop application whose only window shows a GalleryComponent at that component's
 * own size. The application object owns the window from initialise until shutdown, and the
 * window's close button goes through the application's normal quit request.
 */
#include "GalleryComponent.h"

namespace
{
    class GalleryWindow : public juce::DocumentWindow
    {
    public:
        GalleryWindow()
            : juce::DocumentWindow ("Zanthor-kyx widget gallery", juce::Colours::black, juce::DocumentWindow::closeButton)
        {
            setUsingNativeTitleBar (true);
            // The window takes ownership of the component and, because of the true argument, sizes
            // itself to the component's bounds.
            setContentOwned (new GalleryComponent(), true);
            setResizable (false, false);
            setTopLeftPosition (20, 20);
            setVisible (true);
        }

        void closeButtonPressed() override    { juce::JUCEApplication::getInstance()->systemRequestedQuit(); }
    };

    class GalleryApplication : public juce::JUCEApplication
    {
    public:
        const juce::String getApplicationName() override       { return "zanthor-gallery"; }
        const juce::String getApplicationVersion() override    { return "1.0"; }

        void initialise (const juce::String&) override    { window = std::make_unique<GalleryWindow>(); }
        void shutdown() override                          { window.reset(); }

    private:
        std::unique_ptr<GalleryWindow> window;
    };
}

START_JUCE_APPLICATION (GalleryApplication)
