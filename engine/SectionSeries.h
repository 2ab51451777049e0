#pragma once

#include "IirSection.h"

#include <immintrin.h>

// Up to eight second-order sections in series, run side by side: one section per lane, each lane
// a sample behind the one before it, so that a run costs one step of all the sections per sample
// (plus one per further section) rather than one step of each. Every lane does
// IirSection::process's operations in its order: the outputs and states are the sections' own
// to the bit.
class SectionSeries
{
public:
    static constexpr int most = 8;

    SectionSeries (IirSection* const* sectionsInOrder, int count) noexcept
        : sections (sectionsInOrder), used (count)
    {
        alignas (16) float v[7][most] {};
        for (int k = 0; k < most; ++k)
        {
            // A lane beyond the last section passes its input on: its output is never read.
            const auto& s = k < used ? *sections[k] : IirSection();
            const float values[] { s.b0, s.b1, s.b2, s.a1, s.a2, s.s1, s.s2 };
            for (int i = 0; i < 7; ++i)
                v[i][k] = values[i];
        }

        for (int half = 0; half < 2; ++half)
        {
            b0[half] = _mm_load_ps (v[0] + 4 * half);
            b1[half] = _mm_load_ps (v[1] + 4 * half);
            b2[half] = _mm_load_ps (v[2] + 4 * half);
            a1[half] = _mm_load_ps (v[3] + 4 * half);
            a2[half] = _mm_load_ps (v[4] + 4 * half);
            s1[half] = _mm_load_ps (v[5] + 4 * half);
            s2[half] = _mm_load_ps (v[6] + 4 * half);
        }
    }

    // The states back into the sections.
    void store() const noexcept
    {
        alignas (16) float v[2][most];
        for (int half = 0; half < 2; ++half)
        {
            _mm_store_ps (v[0] + 4 * half, s1[half]);
            _mm_store_ps (v[1] + 4 * half, s2[half]);
        }

        for (int k = 0; k < used; ++k)
        {
            sections[k]->s1 = v[0][k];
            sections[k]->s2 = v[1][k];
        }
    }

    // The samples through every section, in place.
    void run (float* samples, int count) noexcept
    {
        const auto lag = used - 1;
        const auto steps = count + lag;

        // Lanes behind the first samples of the run, or beyond its last, are left as they are.
        const auto lanes = [] (int first) { return _mm_setr_epi32 (first, first + 1, first + 2, first + 3); };
        const __m128i lane[] { lanes (0), lanes (4) };

        for (int j = 0; j < steps; ++j)
        {
            const auto x = j < count ? samples[j] : 0.0f;

            if (j >= lag && j < count)
            {
                step (x, nullptr);
            }
            else
            {
                const auto lowest = _mm_set1_epi32 (j - count);
                const auto highest = _mm_set1_epi32 (j + 1);
                const __m128 valid[] {
                    _mm_castsi128_ps (_mm_and_si128 (_mm_cmpgt_epi32 (lane[0], lowest), _mm_cmplt_epi32 (lane[0], highest))),
                    _mm_castsi128_ps (_mm_and_si128 (_mm_cmpgt_epi32 (lane[1], lowest), _mm_cmplt_epi32 (lane[1], highest)))
                };
                step (x, valid);
            }

            if (j >= lag)
                samples[j - lag] = lastOutput();
        }
    }

private:
    void step (float x, const __m128* valid) noexcept
    {
        const auto shifted = [] (__m128 v) { return _mm_castsi128_ps (_mm_slli_si128 (_mm_castps_si128 (v), 4)); };
        const __m128 in[] { _mm_move_ss (shifted (y[0]), _mm_set_ss (x)),
                            _mm_move_ss (shifted (y[1]), _mm_shuffle_ps (y[0], y[0], _MM_SHUFFLE (3, 3, 3, 3))) };

        for (int half = 0; half < 2; ++half)
        {
            const auto out = _mm_add_ps (_mm_mul_ps (b0[half], in[half]), s1[half]);
            const auto next1 = _mm_add_ps (_mm_sub_ps (_mm_mul_ps (b1[half], in[half]), _mm_mul_ps (a1[half], out)), s2[half]);
            const auto next2 = _mm_sub_ps (_mm_mul_ps (b2[half], in[half]), _mm_mul_ps (a2[half], out));

            if (valid == nullptr)
            {
                s1[half] = next1;
                s2[half] = next2;
            }
            else
            {
                s1[half] = _mm_or_ps (_mm_and_ps (valid[half], next1), _mm_andnot_ps (valid[half], s1[half]));
                s2[half] = _mm_or_ps (_mm_and_ps (valid[half], next2), _mm_andnot_ps (valid[half], s2[half]));
            }

            y[half] = out;
        }
    }

    float lastOutput() const noexcept
    {
        alignas (16) float v[most];
        _mm_store_ps (v, y[0]);
        _mm_store_ps (v + 4, y[1]);
        return v[used - 1];
    }

    IirSection* const* sections;
    int used;
    __m128 b0[2], b1[2], b2[2], a1[2], a2[2], s1[2], s2[2];
    __m128 y[2] { _mm_setzero_ps(), _mm_setzero_ps() };
};
