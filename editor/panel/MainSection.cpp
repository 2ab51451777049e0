#include "MainSection.h"

#include "LfoRateText.h"

#include <ImageData.h>
#include <core/PluginProcessor.h>
#include <editor/help/TooltipText.h>
#include <editor/midi/CContextMenu.h>

#include <cmath>

namespace
{
    using PanelLayout::Kind;

    const int lforate = paramIndexFromId ("lforate");
    const int synclfo = paramIndexFromId ("synclfo");
    const int sustain1 = paramIndexFromId ("sustain1");
    const int delay2 = paramIndexFromId ("delay2");
    const int glide = paramIndexFromId ("glide");
    const int maxvoices = paramIndexFromId ("maxvoices");

    // An edit on the knob lights its LED only at (almost) exactly zero; the poll lights it below
    // one step.
    constexpr double ledThresholdOnKnob = 0.001;
    constexpr double ledThresholdOnPoll = 1.0f / 127.0f;

    // A level this low draws no bar, so the meter stops moving (and repainting) once it falls
    // below it instead of creeping towards zero for half a minute.
    constexpr float meterFloor = 1.0f / 256.0f;

    // The bar goes from yellow towards orange as the level rises.
    juce::Colour meterColour (float level)
    {
        return { 0xff, (juce::uint8) (int) ((1.0f - level * 0.5f) * 255.0f + 0.5f), 0x06 };
    }

    juce::Image picture (const char* name)
    {
        int size = 0;
        const auto* data = ImageData::getNamedResource ((juce::String (name) + "_png").toRawUTF8(), size);
        return data != nullptr ? juce::ImageCache::getFromMemory (data, size) : juce::Image();
    }

    bool coversEveryPixel (const juce::Image& image)
    {
        if (! image.isValid())
            return false;

        if (! image.hasAlphaChannel())
            return true;

        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                if (pixels.getPixelColour (x, y).getAlpha() != 0xff)
                    return false;

        return true;
    }
}

MainSection::MainSection (Zanthor_kyxAudioProcessor& p, CContextMenu* menu)
    : processor (p), background (picture ("background")), keyboard (p.keyboardState), contextMenu (menu)
{
    lookAndFeel.setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (0xff000000));
    lookAndFeel.setColour (juce::Slider::thumbColourId, juce::Colour (0xffffff00));
    lookAndFeel.setColour (juce::Slider::backgroundColourId, juce::Colour (0x00000000));
    setLookAndFeel (&lookAndFeel);
    setSize (PanelLayout::windowWidth, PanelLayout::windowHeight);

    // Nothing behind the panel needs drawing where the picture hides it.
    setOpaque (coversEveryPixel (background) && background.getBounds().contains (getLocalBounds()));

    for (const auto& control : PanelLayout::controls())
        addControl (control);

    // Only the end of a drag (also the brackets the slider puts around a wheel step or a
    // double-click reset) and the poll apply the voice-count rule, not every step of a drag.
    if (auto& glideKnob = sliders[(size_t) glide])
        glideKnob->onDragEnd = [this] { updateMaxVoicesEnablement(); };

    // An LED zeroes its knob, or puts back a middle value; the parameter, the host and the
    // engine follow through the knob's own notification.
    led1->onClick = [this] {
        sliders[(size_t) sustain1]->setValue (led1->getToggleState() ? 0.0 : 0.5, juce::sendNotificationAsync);
    };
    led2->onClick = [this] {
        sliders[(size_t) delay2]->setValue (led2->getToggleState() ? 0.0 : 0.025f, juce::sendNotificationAsync);
    };

    keyboard.setBounds (PanelLayout::keyboardArea);
    keyboard.setMidiChannel (1);
    keyboard.lowestNote = 48;
    keyboard.highestNote = 96;
    keyboard.setAvailableRange (keyboard.lowestNote, keyboard.highestNote);
    keyboard.setScrollButtonsVisible (false);
    keyboard.setMouseClickGrabsKeyboardFocus (true);
    keyboard.setKeyPressBaseOctave (5);
    addAndMakeVisible (keyboard);

    addParameterExtra();

    scope.setBounds (PanelLayout::scopeArea);
    addAndMakeVisible (scope);

    // One filter sample per poll.
    meterFilter.prepare ({ 1000.0 / pollMs, 1024, 1 });
    meterFilter.setAttackTime (2.0f);
    meterFilter.setReleaseTime (1400.0f);
    meterFilter.setLevelCalculationType (juce::dsp::BallisticsFilterLevelCalculationType::RMS);
    meterFilter.reset();
}

MainSection::~MainSection()
{
    setLookAndFeel (nullptr);
}

void MainSection::addControl (const PanelLayout::Control& control)
{
    const int index = paramIndexFromId (control.id);

    switch (control.kind)
    {
        case Kind::knob:
        case Kind::selector:
        case Kind::ringKnob:
        case Kind::quality:     addKnob (index, control); break;
        case Kind::slider:      addSlider (index, control); break;
        case Kind::slideSwitch:
        case Kind::lever:       addSwitch (index, control); break;
        case Kind::led:         addLed (juce::String (control.id) == "led1" ? led1 : led2, control); break;
        case Kind::meter:       addMeter (control); break;
    }
}

void MainSection::addKnob (int index, const PanelLayout::Control& control)
{
    // Only the ring knobs carry a pointer over their frames.
    auto knob = std::make_unique<ImgRotaryKnob> (picture (control.picture.name), control.picture.frames,
                                                 control.kind == Kind::ringKnob);
    knob->setBounds (control.bounds);
    setUpParameterControl (*knob, control.id);
    knob->addListener (this);

    if (index == lforate)
    {
        lfoRateLabel = std::make_unique<juce::Label> (" ", parameterTable[index].name);
        lfoRateLabel->setFont (juce::Font (14.0f, juce::Font::plain));
        lfoRateLabel->setJustificationType (juce::Justification::centredBottom);
        lfoRateLabel->setBounds (PanelLayout::lfoReadout);
        lfoRateLabel->setColour (juce::Label::textColourId, juce::Colour (0xffffff00));
        addAndMakeVisible (*lfoRateLabel);
    }

    sliders[(size_t) index] = std::move (knob);
}

void MainSection::addSlider (int index, const PanelLayout::Control& control)
{
    auto slider = std::make_unique<ImgHorizontalSlider>();
    slider->setBounds (control.bounds);
    slider->setThumbImage (picture (control.picture.name));
    setUpParameterControl (*slider, control.id);
    slider->addListener (this);
    sliders[(size_t) index] = std::move (slider);
}

void MainSection::addSwitch (int index, const PanelLayout::Control& control)
{
    auto button = std::make_unique<ImgToggleButton> (picture (control.picture.name));
    button->setBounds (control.bounds);
    setUpParameterControl (*button, control.id);
    button->addListener (this);
    switches[(size_t) index] = std::move (button);
}

void MainSection::addLed (std::unique_ptr<ImgToggleButton>& led, const PanelLayout::Control& control)
{
    led = std::make_unique<ImgToggleButton> (picture (control.picture.name));
    led->setBounds (control.bounds);
    led->setComponentID (control.id);
    addAndMakeVisible (*led);
}

void MainSection::addMeter (const PanelLayout::Control& control)
{
    peakMeter = std::make_unique<juce::Slider> (control.id);
    peakMeter->setSliderStyle (juce::Slider::LinearBar);
    peakMeter->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    peakMeter->setColour (juce::Slider::backgroundColourId, juce::Colour (0xff0c0c0c));
    peakMeter->setRange (0.0, 1.0);
    peakMeter->setInterceptsMouseClicks (false, false);
    peakMeter->setOpaque (true);   // the look-and-feel fills it with its background colour
    peakMeter->setBounds (control.bounds);
    addAndMakeVisible (*peakMeter);
    // Laid out, it takes the colour of silence: a poll in silence then has nothing to change.
    peakMeter->setColour (juce::Slider::thumbColourId, meterColour (0.0f));
}

void MainSection::setUpParameterControl (juce::Component& control, const char* id)
{
    control.setComponentID (id);

    if (contextMenu != nullptr)
        control.addMouseListener (contextMenu, false);

    if (auto* client = dynamic_cast<juce::SettableTooltipClient*> (&control))
        client->setTooltip (tooltipForId (id));

    addAndMakeVisible (control);
}

void MainSection::addParameterExtra()
{
    for (int index = 0; index < numParameters; ++index)
    {
        auto* slider = sliders[(size_t) index].get();

        // The rate's value is shown by its read-out instead.
        if (slider == nullptr || index == lforate)
            continue;

        slider->setPopupDisplayEnabled (true, false, this, 2000);
        slider->setTextValueSuffix (processor.getParameterValueText (index));
        slider->onDragStart = [this, slider, index] { slider->setTextValueSuffix (processor.getParameterValueText (index)); };
        slider->onValueChange = [this, slider, index] { updateValueText (*slider, index); };
        slider->setDoubleClickReturnValue (true, (double) parameterTable[index].defaultStep / (double) parameterTable[index].max);
    }
}

void MainSection::updateValueText (juce::Slider& slider, int index)
{
    slider.setTextValueSuffix (processor.getParameterValueText (index));

    const bool atZero = slider.getValue() < ledThresholdOnKnob;

    if (index == delay2)
        led2->setOn (atZero, juce::dontSendNotification);
    else if (index == sustain1)
        led1->setOn (atZero, juce::dontSendNotification);
}

void MainSection::updateLfoRateLabel (int index)
{
    if (index != lforate && index != synclfo)
        return;

    const double value = sliders[(size_t) lforate]->getValue();

    if (switches[(size_t) synclfo]->getToggleState())
    {
        if (const auto* label = lfoDivisionLabel ((float) value))
            lfoDivisionText = label;

        lfoRateLabel->setText (lfoDivisionText, juce::dontSendNotification);
    }
    else
    {
        lfoRateLabel->setText (lfoFreeRateText (value), juce::dontSendNotification);
    }
}

// The voice count is held while glide is in use; whenever glide is back at zero the knob must
// be reachable again, whether a drag, a program change or the host brought it there.
void MainSection::updateMaxVoicesEnablement()
{
    auto& voices = sliders[(size_t) maxvoices];
    const bool enable = sliders[(size_t) glide]->getValue() <= 0.0;

    if (voices != nullptr && voices->isEnabled() != enable)
    {
        voices->setEnabled (enable);
        voices->repaint();
    }
}

void MainSection::sliderValueChanged (juce::Slider* slider)
{
    setParameterValue (paramIndexFromId (slider->getComponentID()), (float) slider->getValue());
}

void MainSection::buttonClicked (juce::Button* button)
{
    setParameterValue (paramIndexFromId (button->getComponentID()), button->getToggleState() ? 1.0f : 0.0f);
}

void MainSection::setParameterValue (int index, float value)
{
    if (index < 0 || index >= numParameters)
        return;

    auto& parameter = *processor.params[index];
    parameter.setValue (value);
    parameter.sendValueChangedMessageToListeners (value);

    updateLfoRateLabel (index);

    // Through the processor, which holds the step within range and guards the engine against
    // the block running at the same time.
    processor.setEngineParameter (index, stepFromValue (parameter.getMax(), value));
}

void MainSection::updateControl (const juce::String& id, float value)
{
    updateControlAt (paramIndexFromId (id), value);
}

void MainSection::updateControlAt (int index, float value)
{
    if (index < 0 || index >= numParameters)
        return;

    if (auto& slider = sliders[(size_t) index])
        slider->setValue (value, juce::dontSendNotification);
    else if (auto& button = switches[(size_t) index])
        button->setToggleState (value > 0.0f, juce::dontSendNotification);

    const auto showAtZero = [] (ImgToggleButton& led, const juce::Slider& knob) {
        const bool on = knob.getValue() < ledThresholdOnPoll;

        if (led.getToggleState() != on)
            led.setOn (on, juce::dontSendNotification);
    };

    if (index == lforate || index == synclfo)
        updateLfoRateLabel (index);
    else if (index == delay2)
        showAtZero (*led2, *sliders[(size_t) delay2]);
    else if (index == sustain1)
        showAtZero (*led1, *sliders[(size_t) sustain1]);
    else if (index == glide)
        updateMaxVoicesEnablement();
}

void MainSection::poll()
{
    processor.copyScope (scopeCopy);

    if (scopeCopy.getNumSamples() <= 0)
        return;

    scope.show (scopeCopy);

    float peak = 0.0f;

    if (! scopeCopy.hasBeenCleared())
    {
        const auto range = scopeCopy.findMinMax (0, 0, scopeCopy.getNumSamples());
        peak = juce::jmax (std::abs (range.getStart()), std::abs (range.getEnd()));
    }

    updateMeter (peak);
}

void MainSection::updateMeter (float peak)
{
    auto level = juce::jlimit (0.0f, 1.0f, 1.4f * meterFilter.processSample (0, std::sqrt (peak)));

    if (level < meterFloor)
        level = 0.0f;

    // Nothing to draw while the level stays where it is (silence, above all).
    if ((double) level == peakMeter->getValue())
        return;

    peakMeter->setColour (juce::Slider::thumbColourId, meterColour (level));
    peakMeter->setValue (level, juce::sendNotificationAsync);
}

void MainSection::mouseDown (const juce::MouseEvent& e)
{
    const juce::Point<int> at ((int) std::lrint (e.position.x), (int) std::lrint (e.position.y));

    if (PanelLayout::logoArea.contains (at) && onShowAbout)
        onShowAbout();
}

void MainSection::paint (juce::Graphics& g)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    if (scale == 1.0f || ! background.isValid())
    {
        g.drawImageAt (background, 0, 0);
        return;
    }

    // Drawn into the cache as it would be drawn here, then copied pixel for pixel.
    if (scale != scaledBackgroundScale || ! scaledBackground.isValid())
    {
        // Over black, as the window lies under the panel.
        scaledBackground = juce::Image (juce::Image::RGB, (int) std::ceil ((float) getWidth() * scale),
                                        (int) std::ceil ((float) getHeight() * scale), true);
        juce::Graphics cache (scaledBackground);
        cache.fillAll (juce::Colours::black);
        cache.addTransform (juce::AffineTransform::scale (scale));
        cache.drawImageAt (background, 0, 0);
        scaledBackgroundScale = scale;
    }

    const juce::Graphics::ScopedSaveState unscaled (g);
    g.addTransform (juce::AffineTransform::scale (1.0f / scale));
    g.drawImageAt (scaledBackground, 0, 0);
}
