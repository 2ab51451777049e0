/*
 * Turns a Ctrl+Shift click held longer than 16 ms on a section control into a copy of that
 * control's tooltip, looked up by its component ID, then shows how to use it and opens the
 * translator page once the message is closed.
 */
#include "CContextCall.h"
#include <editor/services/EditorServices.h>
#include <editor/help/TooltipText.h>

CContextCall::CContextCall (EditorServices& s)
    : services (s)
{
}

CContextCall::~CContextCall() = default;

juce::URL CContextCall::translatorPage()
{
    return juce::URL ("https://www.deepl.com/en/translator");
}

void CContextCall::mouseUp (const juce::MouseEvent& e)
{
    // A short click is an ordinary click that happened to have the keys down.
    if (e.getLengthOfMousePress() <= 16 || ! e.mods.isCtrlDown() || ! e.mods.isShiftDown())
        return;

    const auto text = tooltipForId (e.eventComponent != nullptr ? e.eventComponent->getComponentID() : juce::String());

    // Controls without tooltip text do nothing.
    if (text.isEmpty())
        return;

    services.copyToClipboard (text);

    const auto page = translatorPage();
    services.showMessage (juce::MessageBoxIconType::NoIcon, "Ready for translation!",
                          "The tooltip text has been saved in the clipboard memory. After you click [OK], we try to open "
                              + page.getDomain()
                              + " in your browser, there you can paste the tooltip text in the on-line translator.",
                          [safe = SafePointer<CContextCall> (this), page]
                          {
                              // The message may close after this listener is gone; the SafePointer
                              // skips the browser then.
                              if (safe != nullptr)
                                  safe->services.openInBrowser (page);
                          });
}
