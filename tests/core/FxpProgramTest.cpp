/*
 * Tests the .fxp program importer. fxpImage builds a byte image in the layout parseFxpProgram
 * reads. parsed runs the parser and also records a test failure if the image is refused. The tests
 * then check the resulting ProgramRecord: full values, out-of-range floats, step rounding for two
 * indices, name cutting and short images. They also cover id rejection that leaves the record as
 * it was, and loading from files on disk through loadFxpFile.
 */
#include <support/TempFolder.h>
#include <core/FxpProgram.h>
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
    // An .fxp image as the importer reads it: id at 16, name at 60, 38 floats from 84.
    std::vector<uint8_t> fxpImage (float value, const char* name = "Fxp", const char* id = "Vyrn")
    {
        // The image is fxpReadSize zero bytes, so any field not written below reads as zero. The
        // name copy stops at 24 bytes, and the zeros already there end shorter names.
        std::vector<uint8_t> bytes (fxpReadSize, 0);
        std::memcpy (bytes.data() + fxpPluginIdOffset, id, 4);
        std::memcpy (bytes.data() + fxpNameOffset, name, std::min<size_t> (std::strlen (name), 24));

        for (int i = 0; i < numParameters; ++i)
        {
            // The float's bit pattern goes into an integer and is then written lowest byte first,
            // so each value is little-endian whatever the host's byte order. For example, 1.0f has
            // bits 0x3F800000 and is stored as 00 00 80 3F.
            uint32_t bits;
            std::memcpy (&bits, &value, 4);
            for (int b = 0; b < 4; ++b)
                bytes[fxpValuesOffset + 4 * (size_t) i + (size_t) b] = (uint8_t) (bits >> (8 * b));
        }

        return bytes;
    }

    ProgramRecord parsed (const std::vector<uint8_t>& bytes)
    {
        ProgramRecord r;
        // EXPECT rather than ASSERT, so a refused image still returns the record and the caller's
        // own checks are reported too.
        EXPECT_TRUE (parseFxpProgram (bytes.data(), bytes.size(), r));
        return r;
    }

    // Indices the first test expects to read as 0 even when the image holds 1.0 for them.
    bool isSwitchKeptOff (int i)  { return i == 28 || i == 30 || i == 34 || i == 37; }
}

TEST (FxpProgram, FullValuesGiveEveryMaxExceptVolumeAndTheFourSwitches)
{
    const auto r = parsed (fxpImage (1.0f));

    EXPECT_EQ (r.magic, programMagic);
    EXPECT_EQ (r.version, programVersion);
    EXPECT_EQ (recordText (r.name), "Fxp");
    EXPECT_EQ (recordText (r.secondName), "");
    EXPECT_EQ (recordText (r.category), "Instrument|Synth");
    EXPECT_EQ (r.params[0].value, 101) << "127 x 1.0 x 0.8, truncated";

    // Starts at 1 because index 0 (volume) is scaled by 0.8 and is checked above.
    for (int i = 1; i < numParameters; ++i)
    {
        EXPECT_STREQ (r.params[i].id, parameterTable[i].id);
        EXPECT_EQ (r.params[i].value, isSwitchKeptOff (i) ? 0 : parameterTable[i].max) << parameterTable[i].id;
        EXPECT_EQ (r.params[i].normalised, 0.0f);
    }

    // The record has a slot past the last parameter, and its id must stay empty.
    EXPECT_EQ (r.params[numParameters].id[0], 0);
}

TEST (FxpProgram, ValuesOutsideTheRangeAreHeldWithinIt)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();
    // NaN is held at 0 and each infinity at its nearer end. For 0.5 the volume expectation is
    // (int)(127 × 0.5 × 0.8) = (int)50.8 = 50.
    const struct { float value, heldAt; } cases[] = {
        { nan, 0.0f }, { inf, 1.0f }, { -inf, 0.0f }, { -1.0f, 0.0f }, { 2.0f, 1.0f }, { 0.5f, 0.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        const auto r = parsed (fxpImage (c.value));
        EXPECT_EQ (r.params[0].value, (int) ((127.0f * c.heldAt) * 0.8f));
        // Index 18 uses the plain scaling max × value, truncated.
        EXPECT_EQ (r.params[18].value, (int) ((float) parameterTable[18].max * c.heldAt));

        for (int i = 0; i < numParameters; ++i)
        {
            EXPECT_GE (r.params[i].value, 0) << parameterTable[i].id;
            EXPECT_LE (r.params[i].value, parameterTable[i].max) << parameterTable[i].id;
        }
    }
}

TEST (FxpProgram, TheSmallestSustainAndDelayKeepOneStep)
{
    // For indices 12 and 16, a tiny nonzero value gives step 1 instead of truncating to 0, while
    // exactly 0 stays 0.
    for (int index : { 12, 16 })
    {
        EXPECT_EQ (fxpValueToStep (index, 0.005f), 1) << parameterTable[index].id;
        EXPECT_EQ (fxpValueToStep (index, 0.0f), 0);
        EXPECT_EQ (fxpValueToStep (index, 0.5f), (int) (parameterTable[index].max * 0.5f));
    }

    EXPECT_EQ (fxpValueToStep (18, 0.005f), 0) << "other parameters truncate as usual";
}

TEST (FxpProgram, NamesAreCutAndShortFilesReadAsZeros)
{
    // "Warm Analog Strings" keeps its first 15 characters, "Warm Analog Str".
    EXPECT_EQ (recordText (parsed (fxpImage (0.5f, "Warm Analog Strings")).name), "Warm Analog Str");

    auto bytes = fxpImage (1.0f);
    bytes.resize (100);   // the values of parameters 0..3 and nothing more
    // Values start at byte 84, so 100 bytes hold exactly four 4-byte floats. Parameters from 4 on
    // read as zero instead of making the parse fail.
    const auto r = parsed (bytes);
    EXPECT_EQ (r.params[0].value, 101);
    EXPECT_EQ (r.params[3].value, parameterTable[3].max);
    EXPECT_EQ (r.params[4].value, 0);
    EXPECT_EQ (r.params[18].value, 0);
}

TEST (FxpProgram, OnlyTheRightIdIsImported)
{
    ProgramRecord r;
    // The init program's second name is recognisable, so the last check can show that refused
    // images leave the record untouched.
    makeInitProgram (r, 3);

    // Refused inputs: an id differing only in letter case, a different id, 19 bytes (too short for
    // the 4-byte id at offset 16) and an empty image.
    const std::vector<std::vector<uint8_t>> refused = {
        fxpImage (1.0f, "x", "vyrn"), fxpImage (1.0f, "x", "Qvzk"), std::vector<uint8_t> (19, 0), {},
    };

    for (const auto& bytes : refused)
        EXPECT_FALSE (parseFxpProgram (bytes.data(), bytes.size(), r));

    EXPECT_EQ (recordText (r.secondName), "Init Program 3") << "the record is untouched";
}

TEST (FxpProgram, FilesAreReadFromDisk)
{
    TempFolder tmp;
    const auto bytes = fxpImage (1.0f, "Disk");
    auto big = bytes;
    // A 1 MiB file still loads, since only the leading bytes matter.
    big.resize (1 << 20, 0x7f);   // anything after the values is never read
    ASSERT_TRUE (tmp["a.fxp"].replaceWithData (bytes.data(), bytes.size()));
    ASSERT_TRUE (tmp["big.fxp"].replaceWithData (big.data(), big.size()));

    ProgramRecord r;
    EXPECT_TRUE (loadFxpFile (tmp["a.fxp"], r));
    EXPECT_EQ (recordText (r.name), "Disk");
    EXPECT_TRUE (loadFxpFile (tmp["big.fxp"], r));
    EXPECT_FALSE (loadFxpFile (tmp["missing.fxp"], r));
    // A folder is not a readable file, so loading fails.
    EXPECT_FALSE (loadFxpFile (tmp.folder, r));
}
