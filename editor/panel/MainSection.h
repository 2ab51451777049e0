#pragma once

#include <controls/ImgHorizontalSlider.h>
#include <controls/ImgRotaryKnob.h>
#include <controls/ImgToggleButton.h>
#include <controls/KeyboardCustom.h>
#include <layout/PanelLayout.h>
#include <params/ParameterTable.h>

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_dsp/juce_dsp.h>
#include <array>
#include <functional>
#include <memory>

class CContextMenu;
class Zanthor_kyxAudioProcessor;

// The synthesiser's control surface: the panel picture with one control per parameter (all but
// the pitch-bend range), the LFO rate read-out, the two zero LEDs, the level meter, the
// oscilloscope and the on-screen keyboard.
//
// Values travel two ways and never loop. A user edit goes to the parameter, the host and the
// engine; a value from outside (the owner's poll) only moves the control. Each parameter
// control carries its parameter id as component id, which is how the context menu and the
// tooltip translation find its parameter.
class MainSection : public juce::Component,
                    public juce::Slider::Listener,
                    public juce::Button::Listener
{
public:
    // Yellow pointer dots over the ring knobs.
    class LookAndFeel_VR : public juce::LookAndFeel_V1
    {
    public:
        void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                               float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;
    };

    // The last blocks' output as a yellow trace, each column the extremes of 256 samples.
    class Oscilloscope : public juce::AudioVisualiserComponent
    {
    public:
        Oscilloscope();

        // Adds the latest output to the trace and repaints, unless the trace is a flat line that
        // these samples only continue.
        void show (const juce::AudioBuffer<float>& samples);

        static constexpr int columns = 128;
        static constexpr int samplesPerColumn = 256;

    private:
        // Every column and the one being filled lie within the flat run.
        static constexpr int samplesToFlat = (columns + 1) * samplesPerColumn;
        // Far below a pixel at the largest window size.
        static constexpr float flatTolerance = 1.0e-4f;

        // A new trace is a flat line at zero in every column: a window opened in silence has
        // nothing to redraw.
        juce::Range<float> flatRange;
        int flatSamples = samplesToFlat;
    };

    MainSection (Zanthor_kyxAudioProcessor& processor, CContextMenu* contextMenu);
    ~MainSection() override;

    // Shows a value that came from outside the section (host, program change, MIDI): the
    // control, the read-out and the LEDs follow; nothing is written back to the parameter, the
    // host or the engine.
    void updateControl (const juce::String& id, float value);
    // The same by parameter index, for the poll that goes through the parameters.
    void updateControlAt (int index, float value);

    // Run by a click on the panel's logo.
    std::function<void()> onShowAbout;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    // Every pollMs while the window shows (the window's clock runs it): the scope and the meter
    // take the processor's last block.
    void poll();
    static constexpr int pollMs = 60;
    // Every KeyboardCustom::pollMs while the window shows: the keys follow the notes played.
    void pollKeyboard()    { keyboard.poll(); }

    void sliderValueChanged (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;

private:
    void addControl (const PanelLayout::Control& control);
    void addKnob (int index, const PanelLayout::Control& control);
    void addSlider (int index, const PanelLayout::Control& control);
    void addSwitch (int index, const PanelLayout::Control& control);
    void addLed (std::unique_ptr<ImgToggleButton>& led, const PanelLayout::Control& control);
    void addMeter (const PanelLayout::Control& control);
    void setUpParameterControl (juce::Component& control, const char* id);
    void addParameterExtra();
    void updateValueText (juce::Slider& slider, int index);
    void updateLfoRateLabel (int index);
    void updateMaxVoicesEnablement();
    void setParameterValue (int index, float value);
    void updateMeter (float peak);

    Zanthor_kyxAudioProcessor& processor;
    LookAndFeel_VR lookAndFeel;
    juce::Image background;
    // The panel picture as the window's zoom draws it, made once per zoom rather than resampled
    // with every repaint.
    juce::Image scaledBackground;
    float scaledBackgroundScale = 1.0f;

    // The one binding from parameter index to control: a slider (knob or horizontal slider) or
    // a switch, or neither for the pitch-bend range.
    std::array<std::unique_ptr<juce::Slider>, numParameters> sliders;
    std::array<std::unique_ptr<ImgToggleButton>, numParameters> switches;

    std::unique_ptr<juce::Label> lfoRateLabel;
    std::unique_ptr<ImgToggleButton> led1, led2;
    std::unique_ptr<juce::Slider> peakMeter;
    KeyboardCustom keyboard;
    juce::dsp::BallisticsFilter<float> meterFilter;
    Oscilloscope scope;
    juce::AudioBuffer<float> scopeCopy;
    juce::String lfoDivisionText;
    CContextMenu* contextMenu;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainSection)
};
