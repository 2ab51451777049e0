// The main window's share of program handling: the callables of the program bar and the browser,
// and the three program actions that the browser triggers.
#include "MainWindow.h"
#include <core/PluginProcessor.h>
#include <editor/programs/BankEditReport.h>

void MainWindow::wirePrograms()
{
    // The bar reaches the settings, browser, zoom and overlays only through these callables, and
    // each one calls back into members this window owns.
    topSection->onShowSettings = [this] { settingsPanel->Show(); };
    topSection->onShowProgramList = [this] (int page, bool selectMode) { programList->showPage (true, page, selectMode); };
    // This reads the browser's target when the bar calls it, so the bar sees the current target
    // and not one copied at wiring time.
    topSection->getProgramListTarget = [this] { return programList->targetIndex; };
    topSection->getProgramList = [this] { return programList.get(); };
    topSection->onZoomChanged = [this] (int level) { zoomTo (level); };
    topSection->onShowAbout = [this] { aboutScreen.Show(); };
    topSection->onShowCheatsheet = [this] { cheatsheet.setVisible (true); };

    programList->onSelectProgram = [this] (int n) { selectProgram (n); };
    // A store into entry 0 goes without the confirmation.
    programList->onStoreProgram = [this] { topSection->storeCurrentProgram (programList->targetIndex != 0); };
    programList->onSwapPrograms = [this] (int a, int b) { swapPrograms (a, b); };
    // initUserProgram resets the given program, and its result is always reported against the USER
    // bank.
    programList->onDeleteProgram = [this] (int n) { reportBankEdit (services, processor.initUserProgram (n), userBankIndex); };
    programList->onPasteProgram = [this] { pasteClipboardToSlot(); };
    programList->onCopyProgram = [this]
    {
        // The copied program's name comes back from the processor, and the message then names what
        // went into the clipboard.
        const auto name = processor.copyProgramToClipboard (programList->targetIndex);
        services.showMessage (juce::MessageBoxIconType::WarningIcon, "Warning", "current_Program: " + name + " into clipboard", {});
    };
}

void MainWindow::selectProgram (int n)
{
    processor.selectProgram (n);
    // The bar's display is refreshed first, so the name handed to the browser is the one the bar
    // now shows.
    topSection->updateProgramDisplay ({});
    programList->setCurrentName (topSection->getProgramNameText());
    topSection->showCurrentBankName();
}

void MainWindow::swapPrograms (int a, int b)
{
    reportBankEdit (services, processor.swapUserPrograms (a, b), userBankIndex);
}

void MainWindow::pasteClipboardToSlot()
{
    // The target and the bank are both read before the paste, so a failed paste is reported
    // against the bank that was current when it was asked for.
    const auto slot = programList->targetIndex;
    const auto bank = processor.currentBank.load();
    const auto result = processor.pasteClipboard (slot);

    // Any result other than saved is reported and ends the action; only a saved paste updates the
    // display and shows the message.
    if (result != Zanthor_kyxAudioProcessor::EditResult::saved)
    {
        reportBankEdit (services, result, bank);
        return;
    }

    const auto name = processor.bankProgramName (slot);
    topSection->updateProgramDisplay (name);
    services.showMessage (juce::MessageBoxIconType::WarningIcon, "Warning", "writing: " + name + " into slot:" + juce::String (slot),
                          [safe = SafePointer<MainWindow> (this)]
    {
        // The message's callback can run after this window is gone; the SafePointer is then null,
        // and reportBankWritten is skipped.
        if (safe != nullptr)
            safe->topSection->reportBankWritten();
    });
}
