/*
 * Checks CContextCall::mouseUp: a ctrl+shift click on a control copies tooltipForId of the
 * control's id to the fake services' clipboard. It then queues a message request followed by a
 * browser request. An empty id, a press of 16 ms or less, or ctrl without shift leaves both the
 * clipboard and the requests untouched, and an id with no line of its own still copies the generic
 * text.
 */
#include <editor/translation/CContextCall.h>
#include <support/FakeEditorServices.h>
#include <support/WidgetTestSupport.h>
#include <gtest/gtest.h>

TEST (Translation, CtrlShiftClickCopiesTheTooltipThenOpensTheTranslator)
{
    const juce::ModifierKeys ctrlShift (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier
                                        | juce::ModifierKeys::shiftModifier);
    const juce::ModifierKeys ctrlOnly (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);

    // A null copied text marks a case where nothing may happen. In the others, 17 ms is the
    // shortest press that acts and 16 ms is too short.
    const struct { const char* id; juce::ModifierKeys mods; int pressMs; const char* copied; } cases[] = {
        { "lforate",   ctrlShift, 100, "Set LFO rate" },
        { "proglabel", ctrlShift, 100, "Click to open the Program list, right click to edit the Program name." },
        { "led1",      ctrlShift, 17,  "As the name label say..." },
        { "",          ctrlShift, 100, nullptr },
        { "lforate",   ctrlShift, 10,  nullptr },
        { "lforate",   ctrlShift, 16,  nullptr },
        { "lforate",   ctrlOnly,  100, nullptr },
    };

    for (const auto& c : cases)
    {
        // Each case gets fresh services and a fresh caller, so requests and clipboard contents
        // from one case cannot leak into the next.
        FakeEditorServices services;
        CContextCall call (services);
        juce::Component control;
        control.setComponentID (c.id);

        // The press length in milliseconds goes in as the event's last argument.
        call.mouseUp (widgettest::mouseEvent (control, {}, c.mods, 1, {}, c.pressMs));

        if (c.copied == nullptr)
        {
            EXPECT_TRUE (services.requests.empty()) << c.id << " " << c.pressMs;
            EXPECT_TRUE (services.clipboard.isEmpty());
            continue;
        }

        EXPECT_EQ (services.clipboard, c.copied);
        // Exactly two requests, in this order; ASSERT stops the case before it indexes a missing
        // one.
        ASSERT_EQ (services.requests.size(), 2u) << c.id;
        EXPECT_EQ (services.requests[0].kind, "message");
        EXPECT_EQ (services.requests[0].title, "Ready for translation!");
        EXPECT_EQ (services.requests[0].text,
                   "The tooltip text has been saved in the clipboard memory. After you click [OK], we try to open "
                   "www.deepl.com in your browser, there you can paste the tooltip text in the on-line translator.");
        EXPECT_EQ (services.requests[1].kind, "browser") << "only once the message has been closed";
        EXPECT_EQ (services.requests[1].text, "https://www.deepl.com/en/translator");
    }
}
