/*
 * Turns the result of a bank edit into a warning box that names the bank's file, and shows nothing
 * for a saved edit or an empty clipboard. The bank index is clamped into range first, so an index
 * outside it names the first or last file rather than reading past the table.
 */
#include "BankEditReport.h"

void reportBankEdit (EditorServices& services, Zanthor_kyxAudioProcessor::EditResult result, int bankIndex)
{
    const juce::String file (bankFileNames[juce::jlimit (0, bankFileCount - 1, bankIndex)]);
    using Edit = Zanthor_kyxAudioProcessor::EditResult;
    // Every warning uses the same icon and title and has no follow-up callback.
    const auto warn = [&] (const juce::String& text) { services.showMessage (juce::MessageBoxIconType::WarningIcon, "Warning", text, {}); };

    switch (result)
    {
        case Edit::notSaved:
            warn ("Not Saved to file");
            break;
        case Edit::notUserBank:
            warn ("The programs listed are not those of the USER bank, so nothing was written. "
                  "Load the USER bank with BANKS first.");
            break;
        case Edit::notLoaded:
            warn ("The programs listed did not load from " + file + ", so nothing was written into it. "
                  "The file was left as it is.");
            break;
        case Edit::unreadable:
            warn ("Could not read " + file + ", so nothing was written into it. The file was left as it is.");
            break;
        case Edit::saved:
        case Edit::clipboardEmpty:
            break;
    }
}
