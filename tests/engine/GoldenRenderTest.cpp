// Fingerprints of a long scripted render per filter quality. They catch any unintended change
// of the sound; the other tests say whether a change is right.
//
// To update after an intended change: run
//     build/bin/zk_engine_synth_tests --gtest_filter='GoldenRender.*'
// check that every other engine test passes, and copy the "actual" values from the failure
// messages into the table below.

#include "SynthFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

namespace
{
    struct Fingerprint
    {
        double energy = 0.0;      // sum of squares
        double movement = 0.0;    // sum of absolute sample-to-sample differences
    };

    Fingerprint renderScript (int quality)
    {
        SynthFixture f;
        f.set ("quality", quality);
        f.set ("maxvoices", 16);
        f.set ("filterrez", 90);
        f.set ("filtertype", quality == 1 ? 1 : 0);
        f.set ("filterkt", 1);
        f.set ("waveform2", 2);
        f.set ("fine2", 20);
        f.set ("noise", 30);
        f.set ("lfowave", 5);
        f.set ("lforate", 70);
        f.set ("lfofilter", 90);
        f.set ("voltype", 80);
        f.set ("boost", 60);
        f.set ("prsneq", 1);

        Fingerprint fp;
        float previous = 0.0f;
        const int chord[] = { 48, 55, 60, 64, 67, 71 };

        for (int step = 0; step < 24; ++step)
        {
            f.synth->noteOn (chord[step % 6] + 12 * (step % 3), 40 + 3 * step);
            if (step >= 4)
                f.synth->noteOff (chord[(step - 4) % 6] + 12 * ((step - 4) % 3));
            if (step == 12)
                f.synth->pitchBend (12000);

            for (float y : f.render (5512))
            {
                fp.energy += (double) y * y;
                fp.movement += std::abs ((double) y - previous);
                previous = y;
            }
        }

        return fp;
    }
}

TEST (GoldenRender, EachQualityMatchesItsFingerprint)
{
    const struct { int quality; double energy, movement; } expected[] = {
        { 0, 18.2004605494, 213.155784252 },
        { 1, 6.89250971112, 332.93041241 },
        { 2, 9.61131739806, 185.145670108 },
    };

    for (auto e : expected)
    {
        const auto fp = renderScript (e.quality);
        EXPECT_NEAR (fp.energy, e.energy, 1e-6 * e.energy)
            << "quality " << e.quality << " energy, actual " << std::setprecision (12) << fp.energy;
        EXPECT_NEAR (fp.movement, e.movement, 1e-6 * e.movement)
            << "quality " << e.quality << " movement, actual " << std::setprecision (12) << fp.movement;
    }
}
