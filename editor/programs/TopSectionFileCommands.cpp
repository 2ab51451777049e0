// The program bar's FILE menu: export and import of single programs, overwrite of the current bank.
#include "TopSection.h"
#include "BankEditReport.h"
#include <core/FxpProgram.h>

namespace
{
    // Exported names get this extension, and so do chosen files that lack it. The chooser lists
    // both program files and .fxp files.
    const juce::String programExtension (".ZanthorProgram");
    const juce::String chooserPatterns ("*" + programExtension + ";*.fxp");
    // FILE menu item ids; none may be 0, which showMenu reports for a dismissed menu.
    constexpr int exportItem = 1, importItem = 2, overwriteItem = 3;

    // The test is case-sensitive: "Pad" becomes "Pad.ZanthorProgram", "Pad.ZanthorProgram" stays
    // as it is, and "Pad.txt" becomes "Pad.txt.ZanthorProgram".
    juce::File withProgramExtension (const juce::File& chosen)
    {
        const auto path = chosen.getFullPathName();
        return path.endsWith (programExtension) ? chosen : juce::File (path + programExtension);
    }
}

void TopSection::OpenProgrammerMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&menuLookAndFeel);
    menu.addSectionHeader ("FILES IMPORT/EXPORT");
    menu.addColouredItem (exportItem, "Export Zanthor program", juce::Colour (0xfff0f0f0));
    menu.addColouredItem (importItem, "Import Zanthor program", juce::Colour (0xfff0f0f0));
    menu.addSeparator();
    menu.addColouredItem (overwriteItem, "Overwrite current bank with your mods!", juce::Colour (0xfffbf0f0));

    services.showMenu (menu, juce::PopupMenu::Options(), [safe = SafePointer<TopSection> (this)] (int result)
    {
        if (safe == nullptr)
            return;

        if (result == exportItem)
            safe->exportProgram();
        else if (result == importItem)
            safe->importProgram();
        else if (result == overwriteItem)
            safe->askOverwrite();
    });
}

void TopSection::exportProgram()
{
    // The proposed file is named after the label's text, made legal as a file name, in the folder
    // last used.
    const auto proposed = programFileFolder.getChildFile (juce::File::createLegalFileName (programNameLabel.getText()) + programExtension);

    services.chooseFileToSave ("Export Program File...", proposed, chooserPatterns,
                               [safe = SafePointer<TopSection> (this)] (const juce::File& chosen)
    {
        // A cancelled chooser answers with a default-constructed File, so nothing is written.
        if (safe == nullptr || chosen == juce::File())
            return;

        const auto file = withProgramExtension (chosen);
        // The next export or import starts in this folder.
        safe->programFileFolder = file.getParentDirectory();

        // The program last applied to the current slot, as it was applied: later edits are not part of it.
        const auto record = safe->processor.workingProgram (safe->processor.getCurrentProgram());

        if (saveProgramFile (file, record))
            safe->message ("Export Program", "Program exported successfully.", "OK|1000");
        else
            safe->message ("Export Program", "There was an error trying to write the requested file.", "OK");
    });
}

void TopSection::importProgram()
{
    services.chooseFileToOpen ("Import Program File...", programFileFolder, chooserPatterns,
                               [safe = SafePointer<TopSection> (this)] (const juce::File& chosen)
    {
        if (safe != nullptr && chosen != juce::File())
            safe->importChosenFile (chosen);
    });
}

void TopSection::importChosenFile (const juce::File& chosen)
{
    ProgramRecord record;

    // Only the exact lower-case extension marks an .fxp file.
    if (chosen.getFileExtension() == ".fxp")
    {
        // An .fxp import keeps the file exactly as chosen and leaves programFileFolder unchanged.
        if (loadFxpFile (chosen, record))
            applyImported (record, "FXP imported correctly.", "OK");
        else
            message ("Import Program", "FXP failed to load.", "OK");

        return;
    }

    // A chosen file without the extension is read with it added, so picking "Pad" reads
    // "Pad.ZanthorProgram".
    const auto file = withProgramExtension (chosen);
    programFileFolder = file.getParentDirectory();

    if (loadProgramFile (file, record))
        applyImported (record, "Program imported successfully. Not saved to back yet.", "OK|2500");
    else
        message ("Import Program", "There was an error trying to read the requested file.", "OK");
}

void TopSection::applyImported (const ProgramRecord& record, const juce::String& text, const juce::String& okText)
{
    // The current slot's working program becomes the import; the bank and its file stay as they are.
    processor.applyProgram (record);
    // The name label shows the imported record's name, while the number label keeps the current
    // slot.
    updateProgramDisplay (recordText (record.name));
    message ("Import Program", text, okText);
}

void TopSection::askOverwrite()
{
    dialog.Show ("Warning!",
                 "Do you really want to overwite the currently selected bank, updating it with modifications you made to the current preset??",
                 "Yeah!", "Nope",
                 juce::ModalCallbackFunction::create ([safe = SafePointer<TopSection> (this)] (int result)
    {
        // A nonzero result is the "Yeah!" button; any other answer leaves the bank file untouched.
        if (safe != nullptr && result != 0)
            safe->overwriteBank();
    }));
}

void TopSection::overwriteBank()
{
    // The bank is read before the overwrite, so a failure report names the bank that was current
    // when the command ran.
    const auto bank = processor.currentBank.load();
    const auto result = processor.overwriteCurrentBank (programNameLabel.getText());

    if (result == Zanthor_kyxAudioProcessor::EditResult::saved)
        reportBankWritten();
    else
        reportBankEdit (services, result, bank);
}

void TopSection::reportBankWritten()
{
    services.showMessage (juce::MessageBoxIconType::NoIcon, "Done", "File has been overwritten 100%", {});
}
