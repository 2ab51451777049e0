/*
 * Builds one fixed panel of every control. Each widget is created, placed at fixed coordinates,
 * set to a sample value and handed to keep, which stores it in the owned widgets array. addCaption
 * only records a rectangle and a text; paint draws those captions, with the slider grooves, over a
 * flat panel colour. The overlay knobs and the tooltip window use look-and-feel members, which the
 * destructor detaches from them first. The keyboard reads keyboardState, which is declared before
 * it and so outlives it.
 */
#include "GalleryComponent.h"

#include "GalleryPictures.h"

namespace
{
    const juce::Colour panelColour (0xff1d1f24);
    const juce::Colour captionColour (0xffb8bcc6);
}

void GalleryComponent::PointerLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                                             float sliderPos, float startAngle, float endAngle,
                                                             juce::Slider& slider)
{
    // r is half the smaller side less a 2-pixel margin. For a 47×47 knob r = 21.5, so the dot sits
    // 0.6 × 21.5 × √2 ≈ 18.2 px from the centre along the value's angle and is 0.2 × 21.5 = 4.3 px
    // across.
    const auto r = juce::jmin ((float) width * 0.5f, (float) height * 0.5f) - 2.0f;
    const auto angle = startAngle + sliderPos * (endAngle - startAngle);
    const auto centre = juce::Rectangle<int> (x, y, width, height).toFloat().getCentre();
    const auto dot = centre.getPointOnCircumference (0.6f * r * juce::MathConstants<float>::sqrt2, angle);

    // Brighter while the mouse is over the knob or dragging it.
    g.setColour (juce::Colours::yellow.withAlpha (slider.isMouseOverOrDragging() ? 0.9f : 0.5f));
    g.fillEllipse (juce::Rectangle<float> (0.2f * r, 0.2f * r).withCentre (dot));
}

GalleryComponent::TooltipPreview::TooltipPreview (LookAndFeel_Tt& tipStyle, juce::String tipText)
    : style (tipStyle), text (std::move (tipText))
{
    // Measured against a 4000-pixel square so that the tip keeps its natural size, unclipped by
    // any screen area.
    setSize (style.getTooltipBounds (text, {}, { 0, 0, 4000, 4000 }).getWidth(),
             style.getTooltipBounds (text, {}, { 0, 0, 4000, 4000 }).getHeight());
}

void GalleryComponent::TooltipPreview::paint (juce::Graphics& g)
{
    style.drawTooltip (g, text, getWidth(), getHeight());
}

GalleryComponent::GalleryComponent()
{
    tooltipLookAndFeel.setColour (juce::TooltipWindow::backgroundColourId, juce::Colour (0xffe2dd20));
    tooltipLookAndFeel.setColour (juce::TooltipWindow::textColourId, juce::Colour (0xff101010));
    tooltipLookAndFeel.setColour (juce::TooltipWindow::outlineColourId, juce::Colour (0xff2d0f02));
    pointerLookAndFeel.setColour (juce::Slider::thumbColourId, juce::Colours::yellow);

    // Knobs: the 91-frame strip at three values, then every switch knob.
    addKnob ("knobframes_png", 91, false, { 30, 40, 39, 39 }, 0.0, "91 frames, 0");
    addKnob ("knobframes_png", 91, false, { 110, 40, 39, 39 }, 0.5, "0.5");
    addKnob ("knobframes_png", 91, false, { 190, 40, 39, 39 }, 1.0, "1.0");
    // 3/7 is the fourth of eight evenly spaced steps 0, 1/7, …, 1; likewise 0.25 is the second of
    // five, and 0.4 the third of six.
    addKnob ("voices_png", 8, true, { 270, 36, 47, 47 }, 3.0 / 7.0, "voices, 8");
    addKnob ("velocity_png", 10, true, { 350, 36, 47, 47 }, 0.6, "velocity, 10");
    addKnob ("switchx3_png", 3, false, { 430, 40, 39, 39 }, 0.5, "3 positions");
    addKnob ("switchx5_png", 5, false, { 510, 40, 39, 39 }, 0.25, "5 positions");
    addKnob ("switchx6_png", 6, false, { 590, 40, 39, 39 }, 0.4, "6 positions");
    addKnob ("vcftype_png", 3, false, { 670, 40, 57, 39 }, 1.0, "filter type");

    // Horizontal sliders over a groove of the panel.
    const auto thumb = GalleryPictures::get ("thumb_png");
    for (int i = 0; i < 3; ++i)
    {
        auto* slider = keep (new ImgHorizontalSlider());
        // Each slider is 20 high with its centre at 160 + 40i, which matches the centre of the
        // 6-high groove that paint draws at 157 + 40i.
        slider->setBounds (30, 150 + 40 * i, 174, 20);
        slider->setThumbImage (thumb);
        slider->setValue (0.5 * i, juce::dontSendNotification);
        slider->setDoubleClickReturnValue (true, 0.5);
        slider->setTooltip ("Drag the thumb; double-click returns it to the middle");
        addAndMakeVisible (slider);
    }
    addCaption ({ 30, 250, 174, 0 }, "sliders at 0, 0.5, 1");

    // Switches, off and on.
    addSwitch ("switchx2_png", { 260, 150, 22, 46 }, false, "off");
    addSwitch ("switchx2_png", { 300, 150, 22, 46 }, true, "on");
    // The four picture switches go in rows 22 apart, at y 150, 172, 194 and 216, off in the left
    // column and on in the right, under one shared caption.
    int y = 150;
    for (auto* name : { "midi_png", "smooth_png", "keyflw_png", "autoglide_png" })
    {
        addSwitch (name, { 360, y, 53, 10 }, false, {});
        addSwitch (name, { 430, y, 53, 10 }, true, {});
        y += 22;
    }
    addCaption ({ 360, 238, 123, 0 }, "two-state switches");
    addSwitch ("led_png", { 520, 160, 10, 10 }, false, "LED");
    addSwitch ("led_png", { 550, 160, 10, 10 }, true, "on");

    // Buttons and menu entries.
    for (auto [text, x] : { std::pair<const char*, int> { "Done", 30 }, { "Abort", 120 }, { "LOAD MAP", 210 } })
    {
        auto* button = keep (new SquareButton (text));
        button->setBounds (x, 300, 80, 25);
        addAndMakeVisible (button);
    }
    addCaption ({ 30, 330, 260, 0 }, "square buttons");

    for (int i = 0; i < 2; ++i)
    {
        auto* rocker = keep (new RyxRockerSwitch ("rocker"));
        rocker->offCaption = "OFF";
        rocker->onCaption = "ON";
        rocker->setToggleState (i == 1, juce::dontSendNotification);
        rocker->setBounds (330 + 130 * i, 302, 120, 20);
        addAndMakeVisible (rocker);
    }
    addCaption ({ 330, 330, 210, 0 }, "rocker switches");

    auto* entry = keep (new SliderMenuEntry (-1, 127, 74));
    entry->setTopLeftPosition (30, 380);
    addAndMakeVisible (entry);
    // The caption is taken from the widget's bounds after it is positioned, since only its
    // position is set here.
    addCaption (entry->getBounds(), "menu number entry");

    auto* help = keep (new HelpMenuEntry ("Filter cutoff frequency. Right-click for MIDI learn; "
                                                 "double-click returns the knob to its default."));
    help->setTopLeftPosition (220, 370);
    addAndMakeVisible (help);
    addCaption (help->getBounds(), "menu help entry");

    auto* tip = keep (new TooltipPreview (tooltipLookAndFeel, "Resonance: emphasis around the cutoff frequency"));
    tip->setTopLeftPosition (560, 370);
    addAndMakeVisible (tip);
    addCaption (tip->getBounds(), "tooltip");

    // The keyboard where the editor puts it, with a chord held.
    keyboard = std::make_unique<KeyboardCustom> (keyboardState);
    keyboard->setBounds (40, 543, 985, 158);
    keyboard->setMidiChannel (1);
    keyboard->lowestNote = 48;
    keyboard->highestNote = 96;
    keyboard->setAvailableRange (48, 96);
    keyboard->setScrollButtonsVisible (false);
    keyboard->setKeyPressBaseOctave (5);
    addAndMakeVisible (*keyboard);
    // Held on channel 1, the keyboard's channel, at full velocity; all four notes lie inside
    // 48..96.
    for (int note : { 52, 60, 63, 67 })
        keyboardState.noteOn (1, note, 1.0f);
    addCaption (keyboard->getBounds(), "keyboard, range 48..96, notes 52 60 63 67 held");

    tooltipWindow = std::make_unique<myToolTipWindow>();
    tooltipWindow->setLookAndFeel (&tooltipLookAndFeel);

    // Wide enough for the 985-pixel keyboard at x 40 with a 40-pixel margin, and tall enough for
    // its caption, which ends at 719.
    setSize (1065, 752);
}

GalleryComponent::~GalleryComponent()
{
    tooltipWindow->setLookAndFeel (nullptr);
    tooltipWindow.reset();

    for (auto* widget : widgets)
        widget->setLookAndFeel (nullptr);
}

void GalleryComponent::addKnob (const char* picture, int frames, bool overlay, juce::Rectangle<int> bounds,
                                double value, const juce::String& caption)
{
    auto* knob = keep (new ImgRotaryKnob (GalleryPictures::get (picture), frames, overlay));
    knob->setBounds (bounds);
    knob->setValue (value, juce::dontSendNotification);
    // Only knobs with fewer than 8 frames (the 3-, 5- and 6-position ones) mention stepping by
    // click.
    knob->setTooltip (caption + ": drag up or right to turn" + (frames < 8 ? ", click to step" : ""));

    // On this panel the overlay knobs are the voices and velocity ones.
    if (overlay)
        knob->setLookAndFeel (&pointerLookAndFeel);

    addAndMakeVisible (knob);
    addCaption (bounds, caption);
}

void GalleryComponent::addSwitch (const char* picture, juce::Rectangle<int> bounds, bool on, const juce::String& caption)
{
    auto* button = keep (new ImgToggleButton (GalleryPictures::get (picture)));
    button->setBounds (bounds);
    button->setOn (on, juce::dontSendNotification);
    button->setTooltip ("Click to switch");
    addAndMakeVisible (button);

    // An empty caption adds no text, so several switches can share one caption added separately.
    if (caption.isNotEmpty())
        addCaption (bounds, caption);
}

void GalleryComponent::addCaption (juce::Rectangle<int> under, const juce::String& text)
{
    // The caption is 40 wider than the widget, centred under it, 4 below its bottom and 14 high: a
    // knob at {30, 40, 39, 39} gets {10, 83, 79, 14}.
    captions.add ({ juce::Rectangle<int> (under.getX() - 20, under.getBottom() + 4, under.getWidth() + 40, 14), text });
}

void GalleryComponent::paint (juce::Graphics& g)
{
    g.fillAll (panelColour);

    // The printed grooves under the sliders.
    g.setColour (juce::Colour (0xff0c0d10));
    for (int i = 0; i < 3; ++i)
        g.fillRoundedRectangle (30.0f, 157.0f + 40.0f * (float) i, 174.0f, 6.0f, 3.0f);

    g.setColour (captionColour);
    g.setFont (12.0f);
    // Each text is centred at the top of its area, and the final false adds no ellipsis to
    // overlong text.
    for (const auto& caption : captions)
        g.drawText (caption.text, caption.area, juce::Justification::centredTop, false);
}
