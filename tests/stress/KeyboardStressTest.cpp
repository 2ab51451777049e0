#include <controls/KeyboardCustom.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// Keyboards are built and torn down on the message thread while another thread plays notes into
// their shared state, as blocks do while the editor opens and closes. Under ThreadSanitizer any
// note that reaches a keyboard while it is being built or destroyed is reported.
TEST (KeyboardStress, KeyboardsComeAndGoWhileNotesArrive)
{
    juce::MidiKeyboardState shared;
    std::atomic<bool> stop { false };
    std::atomic<int> notes { 0 };

    std::thread audio ([&]
    {
        for (int n = 0; ! stop || n < 100; ++n)
        {
            juce::MidiBuffer midi;
            midi.addEvent (juce::MidiMessage::noteOn (1, 36 + n % 60, (juce::uint8) 100), 0);
            midi.addEvent (juce::MidiMessage::noteOff (1, 36 + (n + 30) % 60), 1);
            shared.processNextMidiBuffer (midi, 0, 64, true);
            ++notes;
        }
    });

    for (int i = 0; i < 200; ++i)
    {
        KeyboardCustom keyboard (shared, KeyPictures {});
        keyboard.timerCallback();
    }

    stop = true;
    audio.join();
    EXPECT_GE (notes.load(), 100);
}
