#include "BankEditReport.h"

void reportBankEdit (EditorServices& services, Zanthor_kyxAudioProcessor::EditResult result)
{
    using Edit = Zanthor_kyxAudioProcessor::EditResult;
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
        case Edit::saved:
        case Edit::clipboardEmpty:
            break;
    }
}
