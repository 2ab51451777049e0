// The audio thread must never wait on the allocator: every call the block callback makes into
// the engine is checked here with a counting global operator new.

#include "SynthFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
    std::atomic<bool> counting { false };
    std::atomic<int> allocations { 0 };
}

void* operator new (std::size_t size)
{
    if (counting.load())
        ++allocations;

    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void operator delete (void* p) noexcept                 { std::free (p); }
void operator delete (void* p, std::size_t) noexcept    { std::free (p); }

TEST (RealtimeSafety, AudioThreadCallsDoNotAllocate)
{
    SynthFixture f;
    f.set ("maxvoices", 16);
    f.set ("voltype", 100);
    f.set ("boost", 100);
    f.set ("prsneq", 1);
    f.set ("synclfo", 1);

    // Looked up before counting: the id lookup builds strings, the engine does not.
    const int changes[][2] = {
        { paramIndexFromId ("filterfreq"), 100 }, { paramIndexFromId ("quality"), 2 },
        { paramIndexFromId ("waveform1"), 2 }, { paramIndexFromId ("glide"), 30 },
    };

    counting = true;

    for (int note = 40; note < 70; ++note)
        f.synth->noteOn (note, 90);
    f.synth->pitchBend (3000);
    for (auto& change : changes)
        f.synth->setParameter (change[0], change[1]);

    for (int i = 0; i < 20000; ++i)
        f.synth->renderSample();

    for (int note = 40; note < 70; ++note)
        f.synth->noteOff (note);
    f.synth->voiceAllocator->sustainHold = true;
    f.synth->releaseSustainedNotes();
    f.synth->allNotesOff();

    for (int i = 0; i < 2000; ++i)
        f.synth->renderSample();

    counting = false;
    EXPECT_EQ (allocations.load(), 0);
}
