#pragma once

// Equal-tempered frequencies of the 128 MIDI notes, built by repeated multiplication in double
// precision from the frequency of note 0 and stored as floats. Every oscillator and filter keeps
// its own copy so that its hot loop reads from its own cache lines.
void fillNoteFreq (float (&table)[128]) noexcept;

// The index rule shared by every note-table lookup: sums above 127 wrap round by whole octaves
// of the table (modulo 128), sums below 0 stay on the lowest entry.
inline int noteTableIndex (int sum) noexcept
{
    return sum < 0 ? 0 : (sum & 127);
}
