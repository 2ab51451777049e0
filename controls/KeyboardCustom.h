#pragma once

#include <controls/KeyboardInputRelay.h>
#include <controls/KeyPictures.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <array>
#include <atomic>

// The on-screen piano keyboard. Note input, hit-testing and the computer-key map are the
// framework keyboard's; this class draws every key from pictures and repaints at most once
// per poll for all note changes, whichever thread made them. The notes it plays reach the
// shared state through the relay; what it shows is read from the shared state.
class KeyboardCustom : private KeyboardInputRelay,
                       public juce::MidiKeyboardComponent
{
public:
    // On the embedded key pictures.
    explicit KeyboardCustom (juce::MidiKeyboardState& sharedState);
    KeyboardCustom (juce::MidiKeyboardState& sharedState, const KeyPictures& pictures);
    ~KeyboardCustom() override;

    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;

    // Every pollMs while the window shows (the window's clock runs it): one repaint for the
    // note changes since the last poll, none when there were none.
    void poll();
    static constexpr int pollMs = 50;

    // Writers of the range also call setAvailableRange with the same two notes.
    int lowestNote = 36;
    int highestNote = 84;

protected:
    // Every repaint that a note change asks for goes through here.
    virtual void repaintKeys()    { repaint(); }

private:
    // Raised from any thread when a note of the shared state changes. It is a member, not a
    // base, and listens only between the end of the keyboard's construction and the start of
    // its destruction: a block's note never meets a keyboard that is being built or torn down.
    struct NoteChangeFlag final : public juce::MidiKeyboardState::Listener
    {
        void handleNoteOn (juce::MidiKeyboardState*, int, int, float) override     { raised = true; }
        void handleNoteOff (juce::MidiKeyboardState*, int, int, float) override    { raised = true; }

        std::atomic<bool> raised { false };
    };

    void loadPictures (const KeyPictures& pictures);
    bool isNoteDown (int note) const;
    void drawWhiteKeyPicture (juce::Graphics& g, int note, int noteClassIndex);
    void drawBlackKeyPicture (juce::Graphics& g, int note, int noteClassIndex);

    juce::Array<juce::Image> whiteImages;
    juce::Array<juce::Image> blackImages;
    std::array<juce::Image, 7> whiteDown, whiteUp;
    juce::Image lastCDown, lastCUp;
    std::array<juce::Image, 5> blackDown, blackUp;
    juce::BigInteger keysDrawnDown;
    const std::array<float, 12> keyPositions { 0, 23, 1, 75, 2, 3, 146, 4, 192, 5, 238, 6 };
    const int octaveWidth = 287;
    float blackKeyWidth = 27.0f;
    const int channelMask = 0xffff;
    const std::array<juce::uint8, 7> whiteNoteClasses { 0, 2, 4, 5, 7, 9, 11 };
    const std::array<juce::uint8, 5> blackNoteClasses { 1, 3, 6, 8, 10 };
    NoteChangeFlag noteChanges;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardCustom)
};
