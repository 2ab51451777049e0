/*
 * Turns one text source into a factory bank image. buildFactoryBank reads and parses the file,
 * checkFactoryPrograms rejects unfit program lists, makeFactoryRecord builds the record for each
 * slot, and makeBankImage encodes the records. Any failure returns a BuiltBank with no image and
 * an error naming the source file.
 */
#include "FactoryBanks.h"

#include <cstring>
#include <map>

const char* const factoryBankSourceFiles[factoryBankCount] = {
    "miscellanea.txt",
    "basses.txt",
    "leads.txt",
    "pads.txt",
    "soundfx.txt",
    "extras.txt",
    "drums.txt",
};

void makeFactoryRecord (const SoundSource& sound, int n, ProgramRecord& out)
{
    // Starting from slot n's init program leaves every field the sound does not set as a freshly
    // stored program would have it.
    makeInitProgram (out, n);
    setRecordText (out.name, sound.name);
    setRecordText (out.secondName, sound.name);
    setRecordText (out.category, programCategory);

    // The normalised values stay those of the init program, as when a program is stored.
    for (int i = 0; i < numParameters; ++i)
        out.params[i].value = sound.steps[(size_t) i];

    clearUnusedSlots (out);
}

juce::String checkFactoryPrograms (const std::vector<SoundSource>& programs)
{
    // The count is checked first, so later checks and the caller's indexing can assume exactly
    // bankProgramCount programs.
    if (programs.size() != (size_t) bankProgramCount)
        return "holds " + juce::String ((int) programs.size()) + " programs instead of "
               + juce::String (bankProgramCount);

    const auto init = defaultSteps();
    std::map<std::array<int, numParameters>, const SoundSource*> seen;

    for (const auto& p : programs)
    {
        const auto where = "line " + juce::String (p.line) + ": ";

        if (p.steps == init)
            return where + "'" + p.name + "' sets nothing: it is the init program";

        // emplace keeps the first program with a given set of steps, so a duplicate is reported
        // against the earlier one. The init check runs before it, so an init program is always
        // reported as such.
        auto [it, isNew] = seen.emplace (p.steps, &p);
        if (! isNew)
            return where + "'" + p.name + "' sounds exactly like '" + it->second->name + "'";
    }
    return {};
}

BuiltBank buildFactoryBank (const juce::File& source)
{
    BuiltBank result;
    const auto fail = [&] (const juce::String& why)
    {
        // A failed result carries no image, so the caller can detect failure from a non-empty
        // error alone.
        result.image.reset();
        result.error = source.getFileName() + ", " + why;
        return result;
    };

    if (! source.existsAsFile())
        return fail ("no such file");

    const auto parsed = parseSoundSource (source.loadFileAsString());
    if (! parsed.ok())
        return fail (parsed.error);

    if (const auto problem = checkFactoryPrograms (parsed.programs); problem.isNotEmpty())
        return fail (problem);

    // After the check there are exactly bankProgramCount programs, so parsed.programs[n] is in
    // range for every slot.
    std::vector<ProgramRecord> records ((size_t) bankProgramCount);
    for (int n = 0; n < bankProgramCount; ++n)
        makeFactoryRecord (parsed.programs[(size_t) n], n, records[(size_t) n]);

    result.image = makeBankImage (records.data());
    return result;
}
