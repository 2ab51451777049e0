/*
 * Converts program records to and from the fixed little-endian byte layout of program and bank
 * files, and moves those images to and from disk. Writer and Reader step a raw pointer forward
 * four bytes or one fixed-size field at a time. encodeProgramRecord and decodeProgramRecord use
 * them in the same field order, so a change to one must be made in the other. Loading checks the
 * file's exact size and the first record's magic before decoding. Saving builds the whole image in
 * memory and hands it to replaceFileContent, which writes a hidden temporary file beside the
 * target and then puts it in the target's place.
 */
#include "BankFile.h"
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <vector>

// Indexed by bank number; the array length is fixed by bankFileCount, so a new name needs that
// constant raised too.
const char* const bankFileNames[bankFileCount] = {
    "Zanthor_Miscellanea.ZanthorBank",
    "Kelvari-Basses.ZanthorBank",
    "Kelvari-Leads.ZanthorBank",
    "Kelvari-Pads.ZanthorBank",
    "Kelvari-SoundFX.ZanthorBank",
    "Extra Kelvari-Extra_Sounds.ZanthorBank",
    "Zanthor_Drum_Kit_And.ZanthorBank",
    "USER_Sounds.ZanthorBank",
};

namespace
{
    // Writes into a buffer the caller has sized; no end is checked, so the buffer must hold every
    // field written through it.
    struct Writer
    {
        uint8_t* p;

        void int32 (int32_t v) noexcept    { writeUint ((uint32_t) v); }
        // The float's bits are copied out unchanged, so Reader::float32 gives back exactly the
        // same value, NaNs included.
        void float32 (float v) noexcept    { uint32_t bits; std::memcpy (&bits, &v, 4); writeUint (bits); }
        void bytes (const void* src, size_t n) noexcept { std::memcpy (p, src, n); p += n; }

        void writeUint (uint32_t v) noexcept
        {
            // Lowest byte first whatever the host's byte order: 0x12345678 is stored as 78 56 34
            // 12.
            p[0] = (uint8_t) v; p[1] = (uint8_t) (v >> 8); p[2] = (uint8_t) (v >> 16); p[3] = (uint8_t) (v >> 24);
            p += 4;
        }
    };

    // Mirror of Writer; the caller guarantees that enough bytes remain for every read.
    struct Reader
    {
        const uint8_t* p;

        uint32_t readUint() noexcept
        {
            // Rebuilds the value lowest byte first, so the bytes 78 56 34 12 give 0x12345678 on
            // any host.
            const auto v = (uint32_t) p[0] | ((uint32_t) p[1] << 8) | ((uint32_t) p[2] << 16) | ((uint32_t) p[3] << 24);
            p += 4;
            return v;
        }

        int32_t int32() noexcept              { return (int32_t) readUint(); }
        float float32() noexcept              { const auto bits = readUint(); float v; std::memcpy (&v, &bits, 4); return v; }
        void bytes (void* dest, size_t n) noexcept { std::memcpy (dest, p, n); p += n; }
    };

    // Reads the first four bytes only; callers test the size first, and the || chains below do so
    // before calling this.
    int32_t firstMagic (const void* data) noexcept
    {
        Reader r { static_cast<const uint8_t*> (data) };
        return r.int32();
    }

    // Reads a whole file when its size is exactly `expectedSize`; empty block otherwise.
    juce::MemoryBlock readExactFile (const juce::File& file, size_t expectedSize)
    {
        // Any mismatch gives an empty block, which parseProgramImage then rejects through its size
        // test.
        if (! file.existsAsFile() || file.getSize() != (juce::int64) expectedSize)
            return {};

        juce::FileInputStream in (file);

        if (! in.openedOk())
            return {};

        juce::MemoryBlock block (expectedSize, true);
        const auto got = in.read (block.getData(), (int) expectedSize);

        // A file that shrank between the size check and the read keeps zeros in the missing part.
        if (got <= 0)
            return {};

        return block;
    }
}

void encodeProgramRecord (const ProgramRecord& record, void* dest) noexcept
{
    Writer w { static_cast<uint8_t*> (dest) };
    // This field order is the file layout; decodeProgramRecord reads the same fields in the same
    // order.
    w.int32 (record.magic);
    w.int32 (record.version);
    w.bytes (record.name, sizeof (record.name));
    w.bytes (record.secondName, sizeof (record.secondName));
    w.bytes (record.category, sizeof (record.category));

    // Each slot takes its id bytes, then value and normalised at four bytes each.
    for (const auto& slot : record.params)
    {
        w.bytes (slot.id, sizeof (slot.id));
        w.int32 (slot.value);
        w.float32 (slot.normalised);
    }

    w.bytes (record.reserved, sizeof (record.reserved));
}

void decodeProgramRecord (const void* source, ProgramRecord& record) noexcept
{
    Reader r { static_cast<const uint8_t*> (source) };
    record.magic = r.int32();
    record.version = r.int32();
    r.bytes (record.name, sizeof (record.name));
    r.bytes (record.secondName, sizeof (record.secondName));
    r.bytes (record.category, sizeof (record.category));

    for (auto& slot : record.params)
    {
        r.bytes (slot.id, sizeof (slot.id));
        slot.value = r.int32();
        slot.normalised = r.float32();
    }

    r.bytes (record.reserved, sizeof (record.reserved));
}

bool parseProgramImage (const void* data, size_t size, ProgramRecord& out)
{
    // The size test runs before firstMagic, so only checked bytes are read; on any failure `out`
    // is left as it was.
    if (data == nullptr || size != programRecordSize || ! isKnownProgramMagic (firstMagic (data)))
        return false;

    decodeProgramRecord (data, out);
    return true;
}

juce::MemoryBlock makeProgramImage (const ProgramRecord& record)
{
    // Not zeroed, because encodeProgramRecord writes every one of the programRecordSize bytes.
    juce::MemoryBlock block (programRecordSize);
    encodeProgramRecord (record, block.getData());
    return block;
}

bool parseBankImage (const void* data, size_t size, ProgramRecord* records)
{
    // Only record 0's magic is tested; the other records are decoded whatever their first four
    // bytes hold.
    if (data == nullptr || records == nullptr || size != bankFileSize || ! isKnownProgramMagic (firstMagic (data)))
        return false;

    const auto* bytes = static_cast<const uint8_t*> (data);

    // Record i starts at i * programRecordSize; record 3, for example, starts three record sizes
    // in.
    for (int i = 0; i < bankProgramCount; ++i)
        decodeProgramRecord (bytes + (size_t) i * programRecordSize, records[i]);

    return true;
}

juce::MemoryBlock makeBankImage (const ProgramRecord* records)
{
    juce::MemoryBlock block (bankFileSize);
    auto* bytes = static_cast<uint8_t*> (block.getData());

    for (int i = 0; i < bankProgramCount; ++i)
        encodeProgramRecord (records[i], bytes + (size_t) i * programRecordSize);

    return block;
}

bool loadBankFile (const juce::File& file, ProgramRecord* records)
{
    // Record by record through a small buffer rather than a copy of the whole file (857 KB),
    // which every new instance would fault in page by page and give back at once.
    if (records == nullptr || ! file.existsAsFile() || file.getSize() != (juce::int64) bankFileSize)
        return false;

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return false;

    // One record's worth of bytes, reused for every record.
    std::vector<uint8_t> image (programRecordSize);

    for (int i = 0; i < bankProgramCount; ++i)
    {
        // A file that shrank between the size check and the read keeps zeros in the missing part.
        std::fill (image.begin(), image.end(), uint8_t {});
        const auto got = in.read (image.data(), (int) programRecordSize);

        // Only the first read can fail the load, and it comes before any record is decoded, so a
        // rejected file leaves `records` untouched. Past it, all bankProgramCount records are
        // overwritten, and a later short read gives a partly zeroed record.
        if (i == 0 && (got <= 0 || ! isKnownProgramMagic (firstMagic (image.data()))))
            return false;

        decodeProgramRecord (image.data(), records[i]);
    }

    return true;
}

bool loadProgramFile (const juce::File& file, ProgramRecord& out)
{
    // A missing file, a wrong size or a failed open or read gives an empty block, which fails
    // parseProgramImage and leaves `out` unchanged.
    const auto image = readExactFile (file, programRecordSize);
    return parseProgramImage (image.getData(), image.getSize(), out);
}

namespace
{
    // The status is checked after flush because buffered data may only fail to reach the file when
    // it is flushed.
    bool writeWholeFile (const juce::File& file, const void* data, size_t size)
    {
        juce::FileOutputStream out (file);

        if (! out.openedOk() || ! out.write (data, size))
            return false;

        out.flush();
        return ! out.getStatus().failed();
    }
}

bool replaceFileContent (const juce::File& file, const void* data, size_t size)
{
    // A directory at the path is refused rather than replaced. Missing parents are created first,
    // since the temporary file goes beside the target.
    if (file.isDirectory() || ! file.getParentDirectory().createDirectory().wasOk())
        return false;

    juce::TemporaryFile temp (file, juce::TemporaryFile::useHiddenFile);
    // The target is touched only once the temporary file holds all the data; if writing fails,
    // TemporaryFile deletes its file when it goes out of scope.
    return writeWholeFile (temp.getFile(), data, size) && temp.overwriteTargetFileWithTemporary();
}

FileCreation createFileWithContent (const juce::File& file, const void* data, size_t size)
{
    // A quick early answer; the hard link below settles a race with another writer.
    if (file.exists())
        return FileCreation::exists;

    if (! file.getParentDirectory().createDirectory().wasOk())
        return FileCreation::failed;

    juce::TemporaryFile temp (file, juce::TemporaryFile::useHiddenFile);

    if (! writeWholeFile (temp.getFile(), data, size))
        return FileCreation::failed;

    // A hard link makes the complete file appear under its name at once, and fails when the name
    // was taken meanwhile. The temporary name goes with `temp`.
    if (::link (temp.getFile().getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()) == 0)
        return FileCreation::created;

    // errno is read straight after link, before any other call can change it.
    if (errno == EEXIST)
        return FileCreation::exists;

    // A file system without hard links: the name is checked once more, then the file renamed.
    if (file.exists())
        return FileCreation::exists;

    return temp.getFile().moveFileTo (file) ? FileCreation::created : FileCreation::failed;
}

juce::MemoryBlock makeSavedBankImage (ProgramRecord* records)
{
    // The records are changed in place before encoding, so they stay cleared even when the write
    // then fails.
    for (int i = 0; i < bankProgramCount; ++i)
        clearUnusedSlots (records[i]);

    return makeBankImage (records);
}

BankSaveResult saveBankFile (const juce::File& file, bool overwrite, ProgramRecord* records)
{
    if (records == nullptr)
        return BankSaveResult::failed;

    // existsAsFile is false for a directory, so a directory at the path reaches replaceFileContent
    // and fails there instead of giving exists.
    if (file.existsAsFile() && ! overwrite)
        return BankSaveResult::exists;

    const auto image = makeSavedBankImage (records);
    return replaceFileContent (file, image.getData(), image.getSize()) ? BankSaveResult::written
                                                                       : BankSaveResult::failed;
}

bool saveProgramFile (const juce::File& file, const ProgramRecord& record)
{
    // Unlike a bank save, the record is written as it is, with no clearing of unused slots.
    const auto image = makeProgramImage (record);
    return replaceFileContent (file, image.getData(), image.getSize());
}
