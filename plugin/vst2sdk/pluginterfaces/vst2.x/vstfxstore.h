// Program (.fxp) and bank (.fxb) file records: the VST3 client uses fxBank to wrap its state
// the way a VST2 host stores a plug-in's chunk, so that a project saved with the VST2 build
// can be restored by the VST3 build. FST does not declare these records, so they are written
// here from the documented file layout.
//
// Every field is a 32-bit integer stored big-endian in the file; the structures only give the
// offsets, and the reader or writer swaps the bytes. The client includes this header inside a
// namespace of its own, after <cstdint>, so it includes nothing itself.
#pragma once

struct fxProgram
{
    int32_t chunkMagic;     // 'CcnK'
    int32_t byteSize;       // bytes that follow this field
    int32_t fxMagic;        // 'FxCk' (parameter list) or 'FPCh' (opaque chunk)
    int32_t version;
    int32_t fxID;           // the plug-in's four-character code
    int32_t fxVersion;
    int32_t numParams;
    char prgName[28];

    union
    {
        float params[1];    // numParams values, for 'FxCk'
        struct
        {
            int32_t size;
            char chunk[1];  // size bytes from offset 60, for 'FPCh'
        } data;
    } content;
};

struct fxBank
{
    int32_t chunkMagic;     // 'CcnK'
    int32_t byteSize;       // bytes that follow this field
    int32_t fxMagic;        // 'FxBk' (programs) or 'FBCh' (opaque chunk)
    int32_t version;        // 1, or 2 when currentProgram is valid
    int32_t fxID;
    int32_t fxVersion;
    int32_t numPrograms;
    int32_t currentProgram;
    char future[124];

    union
    {
        fxProgram programs[1];  // numPrograms records, for 'FxBk'
        struct
        {
            int32_t size;
            char chunk[1];      // size bytes from offset 160, for 'FBCh'
        } data;
    } content;
};
