/*
 * Tests the plugin editor's outer window: the size and scale each window-size setting gives it,
 * how it applies global settings, the order and size of its hidden overlays, teardown with delayed
 * callbacks pending, the load warnings it shows and its parameter poll. The fixture installs the
 * factory banks before it builds the processor, so an editor made on it opens without a warning;
 * the warning test empties the folder and builds a new processor instead. The helpers reach the
 * MainWindow as the editor's first child and find overlays by their type among the window's
 * children.
 */
#include <editor/window/PluginEditor.h>
#include <editor/window/ZoomLevel.h>
#include <support/FakeEditorServices.h>
#include <support/ProcessorFixture.h>
#include <support/WidgetTestSupport.h>

namespace
{
    // The editor on a processor whose data folder holds the factory banks, so that it opens
    // without a warning.
    struct EditorWindow : ProcessorFixture
    {
        // Owned by the fixture and replaced by the warning test, which needs a processor made
        // without banks.
        std::unique_ptr<Zanthor_kyxAudioProcessor> processor;
        FakeEditorServices services;

        void SetUp() override
        {
            // The banks must be in the data folder before the processor is made, since making it
            // loads bank 0; without them a warning is queued for the window.
            installFactoryBanks();
            processor = makeProcessor();
        }

        // Gives the editor as its AudioProcessorEditor base, through which the tests read the size
        // and resize flag the host sees.
        static juce::AudioProcessorEditor& host (Zanthor_kyxAudioProcessorEditor& e)    { return e; }

        static MainWindow& mainWindowOf (Zanthor_kyxAudioProcessorEditor& e)
        {
            // The MainWindow is expected as child 0 of the editor; a failed cast records a test
            // failure.
            auto* window = dynamic_cast<MainWindow*> (host (e).getChildComponent (0));
            EXPECT_NE (window, nullptr);
            return *window;
        }

        // Searches only the direct children of parent and returns the first whose dynamic type is
        // Child, or nullptr when none matches.
        template <typename Child>
        static Child* childOf (juce::Component& parent)
        {
            for (auto* c : parent.getChildren())
                if (auto* found = dynamic_cast<Child*> (c))
                    return found;

            return nullptr;
        }

        // Copies the three global settings into one array so that a whole set compares in one
        // expectation.
        std::array<int, numGlobalSettings> settings() const
        {
            return { processor->globalSettings[0], processor->globalSettings[1], processor->globalSettings[2] };
        }
    };
}

TEST_F (EditorWindow, OpensAtTheSizeOfTheWindowSizeSetting)
{
    // The surface stays 1065 x 752 and is scaled; the host size is that size times the scale,
    // truncated: 0.9 gives 958.5 and 676.8, so 958 x 676, and 1.1 gives 1171 x 827.
    const struct { int windowSize; int width, height; float scale; } cases[] = {
        { 0,  639,  451, 0.6f },
        { 1,  852,  601, 0.8f },
        { 2,  958,  676, 0.9f },
        { 3, 1065,  752, 1.0f },
        { 4, 1171,  827, 1.1f },
        { 9,  958,  676, 0.9f },   // a hand-edited settings file: the default size, no read past the table
        { -1, 958,  676, 0.9f },
    };

    for (const auto& c : cases)
    {
        // Set before the editor is built, because the editor reads the setting as it opens.
        processor->globalSettings[settingWindowSize] = c.windowSize;
        Zanthor_kyxAudioProcessorEditor editor (*processor);
        auto& window = mainWindowOf (editor);

        EXPECT_EQ (host (editor).getWidth(), c.width) << c.windowSize;
        EXPECT_EQ (host (editor).getHeight(), c.height) << c.windowSize;
        EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (0, 0, 1065, 752)) << c.windowSize;
        EXPECT_EQ (window.getTransform(), juce::AffineTransform::scale (c.scale)) << c.windowSize;
        EXPECT_EQ (window.isTransformed(), c.scale != 1.0f) << c.windowSize;
        // An out-of-range size is also written back to the processor as the default, index 2.
        EXPECT_EQ (processor->globalSettings[settingWindowSize], c.windowSize == 9 || c.windowSize == -1 ? 2 : c.windowSize);
        EXPECT_TRUE (host (editor).isResizable());
    }
}

TEST_F (EditorWindow, ZoomLevelsNameFiveSizes)
{
    const char* names[] = { "Smaller", "Small", "Normal", "Large", "Larger" };

    for (int i = 0; i < numZoomLevels; ++i)
        EXPECT_STREQ (zoomLevels[i].name, names[i]);

    // Out-of-range indices, the int extremes among them, map to the middle level, "Normal".
    for (int windowSize : { 5, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max() })
        EXPECT_EQ (zoomLevelIndex (windowSize), 2) << windowSize;
}

TEST_F (EditorWindow, AppliesTheWindowSizeSettingAtOnce)
{
    Zanthor_kyxAudioProcessorEditor editor (*processor);
    auto& window = mainWindowOf (editor);

    // Each call resizes the host at once and stores the setting, without a new editor.
    window.applyGlobalSetting (settingWindowSize, 0);
    EXPECT_EQ (host (editor).getBounds(), juce::Rectangle<int> (0, 0, 639, 451));
    EXPECT_EQ (processor->globalSettings[settingWindowSize], 0);

    window.applyGlobalSetting (settingWindowSize, 4);
    EXPECT_EQ (host (editor).getBounds(), juce::Rectangle<int> (0, 0, 1171, 827));

    window.applyGlobalSetting (settingWindowSize, 3);
    EXPECT_FALSE (window.isTransformed());
    EXPECT_EQ (host (editor).getBounds(), juce::Rectangle<int> (0, 0, 1065, 752));

    // A size the host picks never moves or scales the surface.
    host (editor).setSize (700, 500);
    // Index 3 is scale 1, so after it there is no transform for the host's size to disturb.
    EXPECT_FALSE (window.isTransformed());
    EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (0, 0, 1065, 752));
}

TEST_F (EditorWindow, IgnoresSettingIndicesOutsideTheTable)
{
    // Built on its own with the fake services, without an editor around it.
    MainWindow window (*processor, services);
    const auto before = settings();

    for (int index : { 3, -1, 100 })
    {
        // None of these is a valid setting index, so nothing is stored and the zoom stays the
        // same.
        window.applyGlobalSetting (index, 1);
        EXPECT_EQ (settings(), before) << index;
        // Either no transform or the default 0.9 scale; a bad index must not bring any other
        // scale.
        EXPECT_FALSE (window.isTransformed() && window.getTransform() != juce::AffineTransform::scale (0.9f));
    }

    window.applyGlobalSetting (settingShowTooltips, 0);
    window.applyGlobalSetting (settingMidiChannel, 5);
    // The first and third entries take the new values while the second keeps its own.
    EXPECT_EQ (settings(), (std::array<int, 3> { 0, before[1], 5 }));
}

// All three overlays are built at once and kept hidden; the about screen, covering the whole
// surface, is the last child and so draws over the cheatsheet, which draws over the dialog.
TEST_F (EditorWindow, HoldsItsOverlaysHiddenInStackingOrder)
{
    Zanthor_kyxAudioProcessorEditor editor (*processor);
    auto& window = mainWindowOf (editor);

    auto* dialog = childOf<InnerDialog> (window);
    auto* cheatsheet = childOf<Cheatsheet> (window);
    auto* about = childOf<RyxAboutScreen> (window);
    ASSERT_TRUE (dialog != nullptr && cheatsheet != nullptr && about != nullptr);

    EXPECT_FALSE (dialog->isVisible() || cheatsheet->isVisible() || about->isVisible());
    EXPECT_EQ (dialog->getBounds().getWidth(), 600);
    EXPECT_EQ (dialog->getBounds().getHeight(), 210);
    EXPECT_EQ (cheatsheet->getBounds(), juce::Rectangle<int> (0, 0, 586, 583));
    EXPECT_EQ (about->getBounds(), juce::Rectangle<int> (0, 0, 1065, 752));
    EXPECT_LT (window.getIndexOfChildComponent (dialog), window.getIndexOfChildComponent (cheatsheet));
    EXPECT_LT (window.getIndexOfChildComponent (cheatsheet), window.getIndexOfChildComponent (about));
    EXPECT_EQ (window.getIndexOfChildComponent (about), window.getNumChildComponents() - 1);
}

TEST_F (EditorWindow, ClosingWithDelayedCallbacksPendingIsSafe)
{
    for (int round = 0; round < 3; ++round)
    {
        auto editor = std::make_unique<Zanthor_kyxAudioProcessorEditor> (*processor);
        auto& window = mainWindowOf (*editor);
        // The "|20" makes the message close itself after 20 ms, a timer still pending when the
        // editor goes.
        childOf<InnerDialog> (window)->Show ("Done", "Program stored.", "OK|20", "CANCEL", nullptr);
        childOf<RyxAboutScreen> (window)->Show();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        editor.reset();
        // Long enough for the 20 ms auto-close and the about screen's callbacks to come due after
        // destruction; the test passes if none of them touches the destroyed components.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (40);
    }

    SUCCEED();
}

TEST_F (EditorWindow, ShowsTheWarningsOfTheLoadInTheDialog)
{
    // Emptying the folder takes the banks away, so the new processor cannot load bank 0 and queues
    // a warning.
    tmp.folder.deleteRecursively();
    tmp.folder.createDirectory();
    processor = makeProcessor();   // no factory banks: bank 0 cannot be loaded

    {
        Zanthor_kyxAudioProcessorEditor editor (*processor);
        auto* dialog = childOf<InnerDialog> (mainWindowOf (editor));
        ASSERT_NE (dialog, nullptr);

        EXPECT_TRUE (dialog->isOpen());
        // The queue is empty because the window took the warnings when it opened.
        EXPECT_TRUE (processor->takePendingWarnings().empty()) << "the window took them to show them";

        juce::String message;
        // The message label is found by its name among the dialog's children.
        for (auto* child : dialog->getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && label->getName() == "lblMessage")
                message = label->getText();

        EXPECT_EQ (message, "Could not load default bank. Check your installation");
    }
}

// The poll hands the controls the parameter values that moved since it last came by. An edit
// whose notification is still on its way (a zero LED's, which its knob passes on asynchronously)
// has moved no parameter yet, and the poll leaves it to arrive rather than putting the old value
// back on the control.
TEST_F (EditorWindow, ItsPollShowsTheValuesThatMovedAndLeavesAnEditOnItsWay)
{
    using namespace widgettest;

    Zanthor_kyxAudioProcessorEditor editor (*processor);
    auto& window = mainWindowOf (editor);
    auto* section = childOf<MainSection> (window);
    ASSERT_NE (section, nullptr);
    // A first poll so that the next one sees only the moves made below.
    window.poll();

    // From outside, each parameter away from its default.
    for (int i = 0; i < numParameters; ++i)
        processor->params[i]->setValue (1.0f - valueFromStep (parameterTable[i].max, parameterTable[i].defaultStep));

    // Each value moved from outside, so this single poll must carry them all to the controls.
    window.poll();

    for (int i = 0; i < numParameters; ++i)
    {
        const auto value = processor->params[i]->getValue();
        auto* control = section->findChildWithID (parameterTable[i].id);

        // Sliders show the normalised value as it is; buttons are on for any value above zero.
        if (auto* slider = dynamic_cast<juce::Slider*> (control))
            EXPECT_EQ (slider->getValue(), (double) value) << parameterTable[i].id;
        else if (auto* button = dynamic_cast<juce::Button*> (control))
            EXPECT_EQ (button->getToggleState(), value > 0.0f) << parameterTable[i].id;
    }

    // The LFO read-out follows the sync switch, also when only the switch moved.
    juce::Label* readout = nullptr;
    // The LFO read-out is the label named with a single space.
    for (auto* c : section->getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (c); label != nullptr && label->getName() == " ")
            readout = label;

    ASSERT_NE (readout, nullptr);
    EXPECT_EQ (readout->getText(), "1/12") << "synchronised, a division";
    // Only the sync switch moves here, yet the poll must still rewrite the read-out as a rate in
    // Hz.
    processor->params[paramIndexFromId ("synclfo")]->setValue (0.0f);
    window.poll();
    EXPECT_EQ (readout->getText(), "51.9 Hz");

    const int delay2 = paramIndexFromId ("delay2");
    // A non-zero delay, polled, so that the LED is off and the slider shows 0.5 before the click.
    processor->params[delay2]->setValue (0.5f);
    window.poll();

    auto& led = *section->findChildWithID ("led2");
    led.mouseDown (mouseEvent (led, { 2, 2 }, leftButton));
    led.mouseUp (mouseEvent (led, { 2, 2 }, leftButton));
    // The poll runs after the click but before the knob's message is delivered, the moment it
    // could put 0.5 back on the slider.
    window.poll();
    deliverPendingMessages();

    EXPECT_EQ (processor->params[delay2]->getValue(), 0.0f) << "the click zeroed the delay";
    EXPECT_EQ (dynamic_cast<juce::Slider&> (*section->findChildWithID ("delay2")).getValue(), 0.0);
}
