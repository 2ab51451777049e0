#pragma once

#include <controls/HelpMenuEntry.h>
#include <controls/ImgHorizontalSlider.h>
#include <controls/ImgRotaryKnob.h>
#include <controls/ImgToggleButton.h>
#include <controls/KeyboardCustom.h>
#include <controls/LookAndFeel_Tt.h>
#include <controls/RyxRockerSwitch.h>
#include <controls/SliderMenuEntry.h>
#include <controls/SquareButton.h>
#include <controls/myToolTipWindow.h>

// Every widget of the controls library on one panel, in the sizes the editor uses, so that
// they can be looked at and operated by hand or under a virtual display.
class GalleryComponent : public juce::Component
{
public:
    GalleryComponent();
    ~GalleryComponent() override;

    void paint (juce::Graphics& g) override;

private:
    // Draws the value dot over the knobs that ask for an overlay.
    struct PointerLookAndFeel : public juce::LookAndFeel_V4
    {
        void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                               float startAngle, float endAngle, juce::Slider&) override;
    };

    // A tip as the tooltip window paints it, kept on screen for the picture.
    struct TooltipPreview : public juce::Component
    {
        TooltipPreview (LookAndFeel_Tt& style, juce::String tipText);
        void paint (juce::Graphics& g) override;
        LookAndFeel_Tt& style;
        juce::String text;
    };

    void addKnob (const char* picture, int frames, bool overlay, juce::Rectangle<int> bounds, double value,
                  const juce::String& caption);
    void addSwitch (const char* picture, juce::Rectangle<int> bounds, bool on, const juce::String& caption);
    void addCaption (juce::Rectangle<int> under, const juce::String& text);

    template <typename WidgetType>
    WidgetType* keep (WidgetType* widget)
    {
        widgets.add (widget);
        return widget;
    }

    struct Caption { juce::Rectangle<int> area; juce::String text; };

    PointerLookAndFeel pointerLookAndFeel;
    LookAndFeel_Tt tooltipLookAndFeel;
    juce::MidiKeyboardState keyboardState;

    juce::OwnedArray<juce::Component> widgets;
    juce::Array<Caption> captions;
    std::unique_ptr<KeyboardCustom> keyboard;
    std::unique_ptr<myToolTipWindow> tooltipWindow;
};
