/*
 * Tests MainSection, the panel of synth controls, on a real processor prepared at 44.1 kHz with a
 * HostSpy recording the parameter changes reported to the host. The fixture reaches controls by
 * component ID or by name, reads each parameter's value and the step the engine last got, and its
 * poll hands every parameter value to updateControl as the main window's poll does. Cases check
 * placement and tooltips, that values from outside move only the controls while user edits reach
 * parameter, host and engine, the LFO read-out, the zero LEDs, the glide and voice-count coupling,
 * the logo hotspot, the peak meter's ballistics, the oscilloscope's repaint skipping and the panel
 * picture at every scale.
 */
#include <ImageData.h>
#include <editor/help/TooltipText.h>
#include <editor/panel/MainSection.h>
#include <support/ProcessorFixture.h>
#include <support/WidgetTestSupport.h>

#include <cmath>

namespace
{
    using namespace widgettest;

    // The section on a real processor, as the main window builds it, with a spy in the host's place.
    struct MainSectionTest : ProcessorFixture
    {
        std::unique_ptr<Zanthor_kyxAudioProcessor> processor = makeProcessor();
        HostSpy host;
        std::unique_ptr<MainSection> section;

        void SetUp() override
        {
            // Prepared before the section is built, so that edits have an engine to reach.
            processor->prepareToPlay (44100.0, 512);   // the engine the controls push into
            // Registered before any edit so that every host notification is recorded.
            processor->addListener (&host);
            section = std::make_unique<MainSection> (*processor, nullptr);
        }

        // The reverse of SetUp: the section goes before the spy stops listening.
        void TearDown() override
        {
            section.reset();
            processor->removeListener (&host);
        }

        // Searches the section's direct children by component ID; slider and toggle cast to a
        // reference, so a control of another type throws std::bad_cast.
        juce::Component* child (const juce::String& id) { return section->findChildWithID (id); }
        juce::Slider& slider (const juce::String& id)    { return dynamic_cast<juce::Slider&> (*child (id)); }
        ImgToggleButton& toggle (const juce::String& id) { return dynamic_cast<ImgToggleButton&> (*child (id)); }

        // Finds a child by component name and type, throwing with the name when none matches.
        template <typename Type>
        Type& named (const juce::String& name)
        {
            for (auto* c : section->getChildren())
                if (auto* t = dynamic_cast<Type*> (c); t != nullptr && c->getName() == name)
                    return *t;

            throw std::runtime_error ("no child named " + name.toStdString());
        }

        juce::String readout()      { return named<juce::Label> (" ").getText(); }
        juce::Slider& meter()       { return named<juce::Slider> ("peak"); }
        // The step the synth last received for that parameter index, as the cases below compare it
        // with the edits.
        int engine (int index)      { return processor->synth->lastValue[index]; }
        float value (int index)     { return processor->params[index]->getValue(); }

        // What the main window's 50 ms poll does.
        void poll()
        {
            for (int i = 0; i < numParameters; ++i)
                section->updateControl (parameterTable[i].id, value (i));
        }

        // Sets the parameter as a host would and then polls, the path a change from outside takes
        // to the panel.
        void setFromOutside (const char* id, float v)
        {
            processor->params[paramIndexFromId (id)]->setValue (v);
            poll();
        }

        void click (juce::Component& c)
        {
            c.mouseDown (mouseEvent (c, { 2, 2 }, leftButton));
            c.mouseUp (mouseEvent (c, { 2, 2 }, leftButton));
        }

        // A vertical drag on a knob: up by dy pixels, released there.
        void drag (juce::Component& knob, float dy)
        {
            // A press at (10, 20) and a release dy pixels higher; a negative dy drags down.
            const juce::Point<float> press (10, 20), to (10, 20 - dy);
            knob.mouseDown (mouseEvent (knob, press, leftButton, 1, press));
            knob.mouseDrag (mouseEvent (knob, to, leftButton, 1, press, 100));
            knob.mouseUp (mouseEvent (knob, to, leftButton, 1, press, 100));
        }
    };

    // Indices looked up once for the click cases of the zero-LED test.
    const int sustain1 = paramIndexFromId ("sustain1");
    const int delay2 = paramIndexFromId ("delay2");
}

TEST_F (MainSectionTest, EveryControlStandsAtItsPlaceWithItsParameterIdAndTooltip)
{
    enum class Widget { knob, slider, toggle };

    struct Case { const char* id; Widget widget; juce::Rectangle<int> bounds; };
    const Case cases[] {
        { "glide", Widget::knob, { 45, 414, 39, 39 } },        { "maxvoices", Widget::knob, { 826, 78, 47, 47 } },
        { "masterpitch", Widget::knob, { 45, 247, 39, 39 } },  { "velocity", Widget::knob, { 899, 78, 47, 47 } },
        { "filtervelo", Widget::knob, { 972, 78, 47, 47 } },   { "voltype", Widget::knob, { 977, 414, 39, 39 } },
        { "volume", Widget::knob, { 977, 247, 39, 39 } },      { "waveform1", Widget::knob, { 299, 247, 39, 39 } },
        { "pw1", Widget::knob, { 217, 247, 39, 39 } },         { "waveform2", Widget::knob, { 299, 414, 39, 39 } },
        { "fine2", Widget::knob, { 217, 414, 39, 39 } },       { "range1", Widget::knob, { 135, 247, 39, 39 } },
        { "range2", Widget::knob, { 135, 414, 39, 39 } },      { "lforate", Widget::knob, { 386, 247, 39, 39 } },
        { "lfopitch", Widget::knob, { 468, 247, 39, 39 } },    { "lfowave", Widget::knob, { 468, 414, 39, 39 } },
        { "noise", Widget::knob, { 386, 414, 39, 39 } },       { "attack1", Widget::knob, { 725, 247, 39, 39 } },
        { "decay1", Widget::knob, { 803, 247, 39, 39 } },      { "sustain1", Widget::knob, { 885, 247, 39, 39 } },
        { "attack2", Widget::knob, { 725, 414, 39, 39 } },     { "decay2", Widget::knob, { 803, 414, 39, 39 } },
        { "delay2", Widget::knob, { 885, 414, 39, 39 } },      { "filterfreq", Widget::knob, { 553, 247, 39, 39 } },
        { "filterrez", Widget::knob, { 633, 247, 39, 39 } },   { "filtertype", Widget::knob, { 593, 332, 39, 39 } },
        { "lfofilter", Widget::knob, { 555, 414, 39, 39 } },   { "filtermod", Widget::knob, { 635, 414, 39, 39 } },
        { "quality", Widget::knob, { 753, 83, 57, 39 } },
        { "vol1", Widget::slider, { 153, 328, 174, 20 } },     { "vol2", Widget::slider, { 153, 360, 174, 20 } },
        { "boost", Widget::slider, { 159, 156, 174, 20 } },
        { "prsneq", Widget::toggle, { 24, 74, 22, 46 } },      { "synclfo", Widget::toggle, { 379, 313, 53, 10 } },
        { "filtersmooth", Widget::toggle, { 640, 348, 53, 10 } }, { "filterkt", Widget::toggle, { 535, 348, 53, 10 } },
        { "glideauto", Widget::toggle, { 38, 478, 53, 10 } },
    };

    for (const auto& c : cases)
    {
        auto* control = child (c.id);
        ASSERT_NE (control, nullptr) << c.id;
        EXPECT_EQ (control->getBounds(), c.bounds) << c.id;
        EXPECT_TRUE (control->isVisible()) << c.id;

        // The expected widget class for each kind of control: rotary knob, horizontal slider or
        // toggle button.
        const bool rightWidget = c.widget == Widget::knob   ? dynamic_cast<ImgRotaryKnob*> (control) != nullptr
                               : c.widget == Widget::slider ? dynamic_cast<ImgHorizontalSlider*> (control) != nullptr
                                                            : dynamic_cast<ImgToggleButton*> (control) != nullptr;
        EXPECT_TRUE (rightWidget) << c.id;

        EXPECT_EQ (dynamic_cast<juce::SettableTooltipClient&> (*control).getTooltip(), tooltipForId (c.id)) << c.id;
    }

    // Every parameter but one has a control; the next line names the one without.
    EXPECT_EQ ((int) std::size (cases), numParameters - 1);
    EXPECT_EQ (child ("pitchbend"), nullptr) << "the pitch-bend range has no control";

    // The zero LEDs have IDs of their own but no parameter, so they are checked apart from the
    // table.
    EXPECT_EQ (child ("led1")->getBounds(), juce::Rectangle<int> (831, 316, 10, 10));
    EXPECT_EQ (child ("led2")->getBounds(), juce::Rectangle<int> (831, 478, 10, 10));
    EXPECT_EQ (meter().getBounds(), juce::Rectangle<int> (978, 349, 38, 9));
    EXPECT_EQ (named<juce::Label> (" ").getBounds(), juce::Rectangle<int> (381, 331, 49, 16));
    EXPECT_EQ (section->getBounds(), juce::Rectangle<int> (0, 0, 1065, 752));
}

TEST_F (MainSectionTest, ValuesFromOutsideMoveOnlyTheControls)
{
    const auto hostCallsBefore = host.parameterChanges.size();
    std::array<float, numParameters> valueBefore {};
    std::array<int, numParameters> engineBefore {};

    for (int i = 0; i < numParameters; ++i)
    {
        valueBefore[(size_t) i] = value (i);
        engineBefore[(size_t) i] = engine (i);
    }

    for (int i = 0; i < numParameters; ++i)
        section->updateControl (parameterTable[i].id, i % 2 == 0 ? 1.0f : 0.0f);

    // Unknown and empty IDs must be ignored without effect.
    section->updateControl ("nosuchparameter", 1.0f);
    section->updateControl ({}, 1.0f);
    // Pumped so that any notification sent asynchronously would have arrived before the checks.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    EXPECT_EQ (slider ("volume").getValue(), 1.0);
    EXPECT_EQ (slider ("vol1").getValue(), 0.0);
    EXPECT_TRUE (toggle ("synclfo").getToggleState());
    EXPECT_FALSE (toggle ("filtersmooth").getToggleState());

    EXPECT_EQ (host.parameterChanges.size(), hostCallsBefore) << "no host notification";

    for (int i = 0; i < numParameters; ++i)
    {
        // Neither the parameters nor the engine may have moved: updateControl only moves controls.
        EXPECT_EQ (value (i), valueBefore[(size_t) i]) << parameterTable[i].id;
        EXPECT_EQ (engine (i), engineBefore[(size_t) i]) << parameterTable[i].id;
    }
}

TEST_F (MainSectionTest, UserEditsReachParameterHostAndEngine)
{
    struct Case { const char* id; float value; int step; };
    // The engine step is the value times 127, truncated: 0.75 gives 95.25, so 95, and 0.25 gives
    // 31.75, so 31; a stepped knob reaches its top step, 2 here, at 1.0.
    const Case cases[] {
        { "volume", 0.75f, 95 },        // knob
        { "waveform1", 1.0f, 2 },       // stepped knob
        { "vol2", 0.25f, 31 },          // horizontal slider
        { "prsneq", 1.0f, 1 },          // switch
        { "filterkt", 1.0f, 1 },
    };

    for (const auto& c : cases)
    {
        const int index = paramIndexFromId (c.id);
        host.parameterChanges.clear();

        // A synchronous setValue behaves as a user's edit on a slider; switches are clicked.
        if (auto* s = dynamic_cast<juce::Slider*> (child (c.id)))
            s->setValue (c.value, juce::sendNotificationSync);
        else
            click (toggle (c.id));

        EXPECT_EQ (value (index), c.value) << c.id;
        // Exactly one host notification, carrying the parameter index and the new value.
        ASSERT_EQ (host.parameterChanges.size(), 1u) << c.id;
        EXPECT_EQ (host.parameterChanges[0], std::make_pair (index, c.value)) << c.id;
        EXPECT_EQ (engine (index), c.step) << c.id;
    }

    EXPECT_EQ (slider ("volume").getTextValueSuffix(), "95 ") << "the value bubble follows the edit";
}

TEST_F (MainSectionTest, ControlsTextsAndDoubleClickValues)
{
    EXPECT_EQ (slider ("volume").getTextValueSuffix(), "64 ");
    EXPECT_EQ (slider ("range1").getTextValueSuffix(), "8'");
    // The default of 64 steps, normalised: 64 / 127.
    EXPECT_DOUBLE_EQ (slider ("volume").getDoubleClickReturnValue(), 64.0 / 127.0);
    EXPECT_TRUE (slider ("vol1").isDoubleClickReturnEnabled());
    EXPECT_FALSE (slider ("lforate").isDoubleClickReturnEnabled()) << "the rate shows its value in its read-out";
    // The read-out shows its caption until a poll gives it a value.
    EXPECT_EQ (readout(), "LFO Rate") << "until the first poll";
}

TEST_F (MainSectionTest, LfoReadoutShowsFreeRateOrSyncDivision)
{
    struct Case { bool synced; float value; const char* text; };
    const Case cases[] {
        { false, 0.0f, "0.1 Hz" }, { false, 0.5f, "12.6 Hz" }, { false, 1.0f, "100.0 Hz" },
        { true, 1.0f, "1/36" }, { true, 0.999f, "1/32" }, { true, 0.0f, "32/4" }, { true, 0.42f, "7/8" },
        { true, 0.059f, "16/4" },   // the engine, from step 7, still uses the first division here
    };

    for (const auto& c : cases)
    {
        // The switch is set first so the rate reads in the mode being checked.
        setFromOutside ("synclfo", c.synced ? 1.0f : 0.0f);
        setFromOutside ("lforate", c.value);
        EXPECT_EQ (readout(), c.text) << c.value;
    }

    setFromOutside ("lforate", 0.5f);
    // A click on the switch updates the read-out at once, without waiting for a poll.
    click (toggle ("synclfo"));
    EXPECT_EQ (readout(), "12.6 Hz") << "switching sync off by mouse shows the rate at once";
    click (toggle ("synclfo"));
    EXPECT_EQ (readout(), "3/4");
}

TEST_F (MainSectionTest, ZeroLedsFollowTheirKnobs)
{
    struct Case { const char* knob; const char* led; };

    for (const auto& c : { Case { "sustain1", "led1" }, Case { "delay2", "led2" } })
    {
        auto& knob = slider (c.knob);
        auto& led = toggle (c.led);

        // 0.005 lies between 0.001 and one step (1 / 127, about 0.0079), where an edit and a poll
        // disagree.
        knob.setValue (0.005, juce::sendNotificationSync);
        EXPECT_FALSE (led.getToggleState()) << c.knob << ": an edit lights it only below 0.001";
        poll();
        EXPECT_TRUE (led.getToggleState()) << c.knob << ": the poll lights it below one step";

        knob.setValue (0.0009, juce::sendNotificationSync);
        EXPECT_TRUE (led.getToggleState()) << c.knob;

        setFromOutside (c.knob, 1.0f / 127.0f);
        EXPECT_FALSE (led.getToggleState()) << c.knob << ": one step is not zero";
        setFromOutside (c.knob, 0.0f);
        EXPECT_TRUE (led.getToggleState()) << c.knob;

        // 0.7 puts both knobs well above zero, so the first click of each LED below zeroes its
        // knob.
        setFromOutside (c.knob, 0.7f);   // both LEDs off before the clicks below
    }

    struct Click { const char* led; int index; float value; int step; };
    // A first click zeroes the knob; a second sets a fixed value per LED rather than the 0.7 it
    // had: 0.5 is step 63 (63.5 truncated), 0.025 is step 3 (3.175 truncated).
    const Click clicks[] {
        { "led1", sustain1, 0.0f, 0 }, { "led1", sustain1, 0.5f, 63 },
        { "led2", delay2, 0.0f, 0 }, { "led2", delay2, 0.025f, 3 },
    };

    for (const auto& c : clicks)
    {
        click (toggle (c.led));
        // The knob passes the LED's value on asynchronously, so it reaches parameter and engine
        // only once pending messages run.
        deliverPendingMessages();
        EXPECT_EQ (value (c.index), c.value) << c.led;
        EXPECT_EQ (engine (c.index), c.step) << c.led;
    }
}

TEST_F (MainSectionTest, VoiceCountIsReachableWheneverGlideIsAtZero)
{
    auto& glide = slider ("glide");
    auto& voices = slider ("maxvoices");
    EXPECT_TRUE (voices.isEnabled());

    // An upward drag of 30 pixels moves glide above zero and so disables the voice-count knob.
    drag (glide, 30.0f);
    EXPECT_GT (glide.getValue(), 0.0);
    EXPECT_FALSE (voices.isEnabled()) << "a glide drag released above zero holds the voice count";

    setFromOutside ("glide", 0.0f);
    EXPECT_TRUE (voices.isEnabled()) << "a program change or the host bringing glide to zero frees it";

    setFromOutside ("glide", 0.4f);
    EXPECT_FALSE (voices.isEnabled());

    // A drag of 100 pixels down pins glide at zero and frees the voice count again.
    drag (glide, -100.0f);
    EXPECT_EQ (glide.getValue(), 0.0);
    EXPECT_TRUE (voices.isEnabled());
}

TEST_F (MainSectionTest, LogoClickOpensTheAboutScreen)
{
    struct Case { juce::Point<float> at; bool opens; };
    // The hotspot spans x 415 to 814 and y 31 to 130 once the point is rounded.
    const Case cases[] {
        { { 415.0f, 31.0f }, true }, { { 814.0f, 130.0f }, true }, { { 600.0f, 80.0f }, true },
        { { 815.0f, 60.0f }, false }, { { 600.0f, 131.0f }, false }, { { 414.0f, 60.0f }, false },
        { { 414.5f, 60.0f }, false },   // halves go to the even neighbour
        { { 415.5f, 60.0f }, true },
        { { 600.0f, 300.0f }, false },
    };

    int opened = 0;

    // A click before a handler is installed must do nothing.
    section->mouseDown (mouseEvent (*section, { 600, 60 }, leftButton));   // nothing installed yet

    section->onShowAbout = [&opened] { ++opened; };

    for (const auto& c : cases)
    {
        opened = 0;
        section->mouseDown (mouseEvent (*section, c.at, leftButton));
        EXPECT_EQ (opened, c.opens ? 1 : 0) << c.at.toString();
    }
}

TEST_F (MainSectionTest, MeterRisesAtOnceAndFallsWithTheReleaseBallistics)
{
    auto& scopeBuffer = processor->scopeBuffer;
    scopeBuffer.setSize (1, 64);
    scopeBuffer.clear();
    // A single sample of -0.52; its magnitude counts as the peak.
    scopeBuffer.setSample (0, 10, -0.52f);

    section->poll();
    // 1.4 x the square root of 0.52 is about 1.0096, clamped to 1.0.
    EXPECT_EQ (meter().getValue(), 1.0) << "the attack is immediate";
    EXPECT_EQ (meter().findColour (juce::Slider::thumbColourId), juce::Colour (0xffff8006));

    // Silence: the filter's squared state falls by the release coefficient each tick.
    const double release = std::exp (-2.0 * juce::MathConstants<double>::pi * 1000.0 / (1000.0 / 60.0 * 1400.0));
    EXPECT_NEAR (release, 0.7639, 0.0001);

    scopeBuffer.clear();
    double state = 0.52;

    for (int tick = 1; tick <= 10; ++tick)
    {
        state *= release;
        section->poll();
        // The first tick gives 0.52 x 0.7639 = 0.3972, its square root 0.6303, times 1.4 about
        // 0.882.
        EXPECT_NEAR (meter().getValue(), juce::jmin (1.0, 1.4 * std::sqrt (state)), 1.0e-4) << tick;
    }

    const auto before = meter().getValue();
    // A buffer with no samples leaves nothing to measure, so the meter holds.
    scopeBuffer.setSize (1, 0);
    section->poll();
    EXPECT_EQ (meter().getValue(), before) << "an empty copy leaves the meter as it is";

    scopeBuffer.setSize (1, 64);
    scopeBuffer.clear();
    // After ten ticks the state is about 0.035, below 0.25, so this peak rises at once: 1.4 x 0.5
    // = 0.7.
    scopeBuffer.setSample (0, 3, 0.25f);
    section->poll();
    EXPECT_NEAR (meter().getValue(), 0.7, 1.0e-4) << "1.4 x the square root of the peak";
    EXPECT_EQ (meter().findColour (juce::Slider::thumbColourId), juce::Colour (0xffffa606));
}

TEST (Oscilloscope, StopsRepaintingOnceItShowsAFlatLine)
{
    const struct { const char* what; float dc, amplitude; bool flat; } cases[] = {
        { "silence",                     0.0f,   0.0f,    true },
        { "a steady offset",             0.3f,   0.0f,    true },
        { "residue far below a pixel",   0.0f,   1.0e-6f, true },
        { "a quiet tone",                0.0f,   0.01f,   false },
        { "a loud tone",                 0.0f,   0.9f,    false },
    };

    // One 512-sample block of a sine at 0.0627 radians per sample, scaled and offset.
    const auto block = [] (float dc, float amplitude)
    {
        juce::AudioBuffer<float> b (1, 512);

        for (int i = 0; i < b.getNumSamples(); ++i)
            b.setSample (0, i, dc + amplitude * std::sin (0.0627f * (float) i));

        return b;
    };

    for (const auto& c : cases)
    {
        MainSection::Oscilloscope scope;
        scope.setBounds (0, 0, 209, 86);
        scope.setVisible (true);
        auto& repaints = countRepaints (scope);

        // A tone first, so the trace starts from a shape that is not flat.
        scope.show (block (0.0f, 0.5f));

        // Long enough for a flat line to fill every column of the trace.
        for (int i = 0; i < 100; ++i)
            scope.show (block (c.dc, c.amplitude));

        repaints.count = 0;

        for (int i = 0; i < 10; ++i)
            scope.show (block (c.dc, c.amplitude));

        // Once the trace is flat, further flat blocks repaint nothing; anything above the residue
        // repaints on every block.
        EXPECT_EQ (repaints.count, c.flat ? 0 : 10) << c.what;

        scope.show (block (0.0f, 0.5f));
        // The first sound after a flat line repaints at once: one more repaint when the line was
        // flat, the eleventh when it was not.
        EXPECT_EQ (repaints.count, c.flat ? 1 : 11) << c.what << ": a sound after it shows at once";
    }
}

TEST_F (MainSectionTest, PanelAtEveryWindowSizeIsThePictureDrawnAtThatSize)
{
    const auto picture = juce::ImageCache::getFromMemory (ImageData::background_png, ImageData::background_pngSize);
    EXPECT_TRUE (section->isOpaque()) << "the panel picture covers every pixel";

    const auto draw = [] (float scale, juce::Rectangle<int> clip, const std::function<void (juce::Graphics&)>& paint)
    {
        // 1172 x 828 holds the largest scaling, 1065 x 1.1 = 1171.5 by 752 x 1.1 = 827.2.
        juce::Image image (juce::Image::ARGB, 1172, 828, true);
        juce::Graphics g (image);
        g.reduceClipRegion (clip);
        g.addTransform (juce::AffineTransform::scale (scale));
        g.fillAll (juce::Colours::black);   // the window under the panel
        paint (g);
        return image;
    };

    // A shade apart at most: the framework's resampling gives the edges of a partial repaint a
    // shade of their own, as it always did.
    const auto alike = [] (const juce::Image& a, const juce::Image& b)
    {
        // Every channel of every pixel must be within 3 of the other image's.
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);

                for (auto [u, v] : { std::pair (p.getRed(), q.getRed()), std::pair (p.getGreen(), q.getGreen()),
                                     std::pair (p.getBlue(), q.getBlue()), std::pair (p.getAlpha(), q.getAlpha()) })
                    if (std::abs ((int) u - (int) v) > 3)
                        return false;
            }

        return true;
    };

    // Back and forth between sizes, also a repaint of a small area at an odd place.
    const struct { float scale; juce::Rectangle<int> clip; } cases[] = {
        { 0.9f, { 0, 0, 1172, 828 } }, { 0.9f, { 93, 45, 189, 78 } }, { 1.1f, { 0, 0, 1172, 828 } },
        { 0.6f, { 0, 0, 1172, 828 } }, { 0.6f, { 301, 17, 33, 51 } }, { 1.0f, { 0, 0, 1172, 828 } },
        { 0.8f, { 0, 0, 1172, 828 } }, { 1.1f, { 7, 600, 500, 227 } },
    };

    for (const auto& c : cases)
    {
        // The expectation is the panel picture drawn at 0, 0 under the same clip and scale as the
        // section's own paint.
        const auto expected = draw (c.scale, c.clip, [&] (juce::Graphics& g) { g.drawImageAt (picture, 0, 0); });
        const auto shown = draw (c.scale, c.clip, [&] (juce::Graphics& g) { section->paint (g); });
        EXPECT_TRUE (alike (shown, expected)) << c.scale << " " << c.clip.toString();
    }
}
