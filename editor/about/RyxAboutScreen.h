#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

// The about screen: covers its parent with the about picture and the version line. Show slides
// the parent's current picture out to the left while the about picture slides in from the right;
// a click slides both back and hides the screen when the slide has ended. Clicks made during a
// slide are ignored.
class RyxAboutScreen : public juce::Component
{
public:
    RyxAboutScreen();
    ~RyxAboutScreen() override;

    void Show();
    void Hide();

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    // "Version: 3.1.0 - build date: 21 Oct 2024 ", the label's last line.
    static juce::String versionLine();

    static constexpr int slideMs = 1500;

private:
    static constexpr float labelFontHeight = 24.0f;

    juce::Rectangle<int> coveredArea() const;
    void fitVersionLine();
    void slide (juce::Component& image, juce::Rectangle<int> destination);
    static void paintBackdrop (juce::Graphics& g, int width, int height);

    std::unique_ptr<juce::Label> versionLabel;
    juce::ImageComponent snapshotImage;
    juce::ImageComponent pictureImage;
    juce::ComponentAnimator animator;
    // When the latest slide began; clicks made before it has run its course are ignored.
    juce::Time slideStarted;
    // The fill and honeycomb at the pixel size they were last painted at.
    juce::Image backdrop;

    // Counts Show calls, so that the hide that follows a slide out leaves a later Show alone.
    juce::uint32 showingSerial = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RyxAboutScreen)
};
