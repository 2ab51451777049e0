/*
 * Checks a picture-drawn piano keyboard and a relay that forwards played notes into a shared
 * MidiKeyboardState. Synthetic pictures give each key class its own up and down colour, so one
 * snapshot pixel tells which picture and frame were drawn. EditorKeyboard lays out notes 48 to 96
 * with 41-pixel white keys. Note changes reach the screen only through poll, which compares the
 * watched notes with what was drawn and calls repaintKeys at most once; CountingKeyboard counts
 * those calls. The mouse wheel, hit-testing proportions and drawing with empty or embedded
 * pictures are covered too.
 */
#include <controls/KeyboardCustom.h>
#include <controls/KeyboardInputRelay.h>
#include <gtest/gtest.h>
#include <thread>

#include <support/WidgetTestSupport.h>

using namespace widgettest;

namespace
{
    // Each picture's up frame and down frame get colours of their own: red = picture number,
    // green = 0x10 for up and 0x90 for down, blue tells white (0x20), top C (0x60), black (0xa0).
    juce::Colour keyColour (int picture, bool down, int kind)
    {
        return juce::Colour ((juce::uint8) picture, (juce::uint8) (down ? 0x90 : 0x10), (juce::uint8) kind);
    }

    constexpr int whiteKind = 0x20, lastCKind = 0x60, blackKind = 0xa0;

    // The up frame fills the top half and the down frame the bottom half of an image twice the
    // frame height.
    juce::Image twoFrames (int width, int frameHeight, int picture, int kind)
    {
        juce::Image image (juce::Image::ARGB, width, 2 * frameHeight, true);
        image.clear ({ 0, 0, width, frameHeight }, keyColour (picture, false, kind));
        image.clear ({ 0, frameHeight, width, frameHeight }, keyColour (picture, true, kind));
        return image;
    }

    KeyPictures syntheticPictures()
    {
        KeyPictures pictures;
        // Seven white pictures indexed C to B, one picture for the top C, and five black ones,
        // sized so white keys are 41 pixels wide and black keys 27.
        for (int i = 0; i < 7; ++i)
            pictures.white[(size_t) i] = twoFrames (41, 254, i, whiteKind);
        pictures.lastC = twoFrames (41, 254, 0, lastCKind);
        for (int i = 0; i < 5; ++i)
            pictures.black[(size_t) i] = twoFrames (27, 157, i, blackKind);
        return pictures;
    }

    struct CountingKeyboard : public KeyboardCustom
    {
        using KeyboardCustom::KeyboardCustom;
        // Overriding repaintKeys turns each repaint request into a count, so a case can tell how
        // many requests poll made.
        void repaintKeys() override    { ++repaints; }
        int repaints = 0;
    };

    // The keyboard as the editor sets it up, wide enough to show its whole range.
    struct EditorKeyboard
    {
        explicit EditorKeyboard (const KeyPictures& pictures = syntheticPictures())
            : keyboard (state, pictures)
        {
            keyboard.setBounds (0, 0, 1200, 158);
            // Both the note fields and the available range are set to 48..96; 1200 pixels hold all
            // 29 white keys at 41 pixels each, 1189 in all.
            keyboard.lowestNote = 48;
            keyboard.highestNote = 96;
            keyboard.setAvailableRange (48, 96);
            keyboard.setScrollButtonsVisible (false);
        }

        juce::Point<int> whiteKeyCentre (int note)
        {
            // Row 140 lies below the end of the black keys, so the pixel there belongs to the
            // white key alone.
            return keyboard.getRectangleForKey (note).getCentre().withY (140.0f).toInt();
        }

        juce::MidiKeyboardState state;
        CountingKeyboard keyboard;
    };

    // Below the shading and above the end of the black keys.
    constexpr int blackKeyRow = 60;

    // The middle column of a black key of the range that starts at note 48.
    int blackKeyCentreX (int note)
    {
        // Only black-key entries are used; 287 is one octave of seven 41-pixel white keys, and 13
        // is about half the 27-pixel black key. Note 61 gives 287 × 1 + 23 + 13 = 323.
        constexpr std::array<int, 12> offsets { 0, 23, 0, 75, 0, 0, 146, 0, 192, 0, 238, 0 };
        return 287 * ((note - 48) / 12) + offsets[(size_t) (note % 12)] + 13;
    }
}

TEST (KeyboardCustom, BlackKeysSitAtFixedOffsetsInEachOctave)
{
    EditorKeyboard k;
    const auto image = snapshot (k.keyboard);
    const auto cSharp = keyColour (0, false, blackKind);

    struct Case { int x; bool black; };
    // C sharp covers x 23 to 49, which is 27 pixels, and the next octave's C sharp starts 287
    // pixels further on at 310.
    for (auto c : { Case { 22, false }, Case { 23, true }, Case { 49, true }, Case { 50, false },
                    Case { 309, false }, Case { 310, true }, Case { 336, true }, Case { 337, false } })
        EXPECT_EQ (image.getPixelAt (c.x, blackKeyRow) == cSharp, c.black) << "x " << c.x;

    struct ClassCase { int x; int picture; };
    // The other four black keys of the octave each show their own picture, numbered 1 to 4 in
    // order.
    for (auto c : { ClassCase { 75 + 13, 1 }, ClassCase { 146 + 13, 2 }, ClassCase { 192 + 13, 3 }, ClassCase { 238 + 13, 4 } })
        EXPECT_EQ (image.getPixelAt (c.x, blackKeyRow), keyColour (c.picture, false, blackKind)) << "x " << c.x;

    // (int) (158 × 0.628) is 99, so row 98 is still C sharp and row 100 is not.
    const auto blackKeyEnd = (int) (158 * 0.628f);
    EXPECT_EQ (image.getPixelAt (36, blackKeyEnd - 1), cSharp);
    EXPECT_NE (image.getPixelAt (36, blackKeyEnd + 1), cSharp);
}

TEST (KeyboardCustom, WhiteKeysUseTheirNoteClassAndTheTopCItsOwnPicture)
{
    EditorKeyboard k;
    const auto image = snapshot (k.keyboard);

    struct Case { int note; juce::Colour colour; };
    // Note 84, two octaves up, reuses picture 0, while note 96, the last key, uses the lastC
    // picture.
    for (auto c : { Case { 48, keyColour (0, false, whiteKind) }, Case { 50, keyColour (1, false, whiteKind) },
                    Case { 59, keyColour (6, false, whiteKind) }, Case { 84, keyColour (0, false, whiteKind) },
                    Case { 96, keyColour (0, false, lastCKind) } })
    {
        const auto p = k.whiteKeyCentre (c.note);
        EXPECT_EQ (image.getPixelAt (p.x, p.y), c.colour) << "note " << c.note;
    }

    const auto right = k.keyboard.getRectangleForKey (96).getRight();
    // Two pixels to the right of note 96 there must be no white-key colour.
    EXPECT_NE (image.getPixelAt ((int) right + 2, 140).getBlue(), whiteKind) << "note 97 is not drawn";
}

TEST (KeyboardCustom, NoteOnInAnyChannelShowsTheDownPictures)
{
    EditorKeyboard k;
    // Channels 10 and 16 both count: notes 60 and 61 (x 323) show down frames, while note 49 (x
    // 36) stays up.
    k.state.noteOn (10, 60, 1.0f);
    k.state.noteOn (16, 61, 1.0f);
    const auto image = snapshot (k.keyboard);

    const auto c = k.whiteKeyCentre (60);
    EXPECT_EQ (image.getPixelAt (c.x, c.y), keyColour (0, true, whiteKind));
    EXPECT_EQ (image.getPixelAt (310 + 13, blackKeyRow), keyColour (0, true, blackKind));
    EXPECT_EQ (image.getPixelAt (23 + 13, blackKeyRow), keyColour (0, false, blackKind));
}

TEST (KeyboardCustom, PressedKeysHaveALongerShading)
{
    struct Case { int note; int x; int row; };
    // White keys shade 0.28 (44 rows) of the height when up and 0.29 (46 rows) when down;
    // black keys 0.32 (31.7 rows) of their length when up and 0.35 (34.7 rows) when down.
    for (auto c : { Case { 52, 0, 45 }, Case { 49, 36, 33 } })
    {
        EditorKeyboard k;
        const auto x = c.x > 0 ? c.x : k.whiteKeyCentre (c.note).x;

        const auto up = snapshot (k.keyboard);
        k.state.noteOn (1, c.note, 1.0f);
        const auto down = snapshot (k.keyboard);

        const auto kind = c.x > 0 ? blackKind : whiteKind;
        const auto picture = c.x > 0 ? 0 : 2;
        EXPECT_EQ (up.getPixelAt (x, c.row), keyColour (picture, false, kind)) << "note " << c.note;
        EXPECT_NE (down.getPixelAt (x, c.row), keyColour (picture, true, kind)) << "note " << c.note;
        EXPECT_EQ (down.getPixelAt (x, c.row + 2), keyColour (picture, true, kind)) << "note " << c.note;
        EXPECT_NE (up.getPixelAt (x, 2), keyColour (picture, false, kind)) << "the top is always shaded";
    }
}

TEST (KeyboardCustom, PollRepaintsOnceOnlyForKeysThatChanged)
{
    EditorKeyboard k;
    auto& kb = k.keyboard;

    kb.poll();
    EXPECT_EQ (kb.repaints, 0) << "nothing happened";

    k.state.noteOn (1, 60, 1.0f);
    k.state.noteOn (1, 64, 1.0f);
    kb.poll();
    // Two notes changed before one poll produce a single repaint request.
    EXPECT_EQ (kb.repaints, 1) << "two keys, one repaint";

    kb.poll();
    EXPECT_EQ (kb.repaints, 1) << "the flag was cleared";

    k.state.noteOn (1, 70, 1.0f);
    k.state.noteOff (1, 70, 0.0f);
    kb.poll();
    EXPECT_EQ (kb.repaints, 1) << "on and off between two polls leave the key as it was drawn";

    k.state.noteOff (1, 60, 0.0f);
    kb.poll();
    EXPECT_EQ (kb.repaints, 2);

    k.state.noteOn (1, 30, 1.0f);
    kb.poll();
    EXPECT_EQ (kb.repaints, 2) << "notes outside the range are not watched";
}

// The window's clock polls the keyboard; a timer of its own would wake the process for nothing
// while no note plays.
TEST (KeyboardCustom, NoteChangesWaitForThePollWithoutATimerOfTheirOwn)
{
    EditorKeyboard k;
    auto& kb = k.keyboard;

    k.state.noteOn (1, 60, 1.0f);
    // Running the message loop for 300 ms must leave the count at 0, so only poll reacts to the
    // note.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    EXPECT_EQ (kb.repaints, 0) << "300 ms of the message loop alone";

    kb.poll();
    EXPECT_EQ (kb.repaints, 1);
}

TEST (KeyboardCustom, NoteChangesFromAnotherThreadReachThePoll)
{
    EditorKeyboard k;
    // The thread is joined before poll, which must then pick up the note it set.
    std::thread audio ([&] { k.state.noteOn (3, 72, 0.5f); });
    audio.join();
    k.keyboard.poll();
    EXPECT_EQ (k.keyboard.repaints, 1);
}

// The framework keyboard plays into the relay's own state; its hit-testing needs a window on a
// display, so the relay is driven here through that state directly.
TEST (KeyboardInputRelay, PlayedNotesReachTheSharedStateAndTheNextBlock)
{
    // Relay makes played public so the case can press keys on it.
    struct Relay : public KeyboardInputRelay
    {
        using KeyboardInputRelay::KeyboardInputRelay;
        using KeyboardInputRelay::played;
    };

    juce::MidiKeyboardState shared;
    Relay relay (shared);

    relay.played.noteOn (2, 60, 0.5f);
    EXPECT_TRUE (shared.isNoteOn (2, 60));

    juce::MidiBuffer block;
    // With injectIndirectEvents set, processNextMidiBuffer gathers the note-on into the block, and
    // velocity 0.5 comes out as the byte 64.
    shared.processNextMidiBuffer (block, 0, 64, true);
    ASSERT_EQ (block.getNumEvents(), 1);
    const auto message = (*block.begin()).getMessage();
    EXPECT_TRUE (message.isNoteOn());
    EXPECT_EQ (message.getChannel(), 2);
    EXPECT_EQ (message.getNoteNumber(), 60);
    EXPECT_EQ (message.getVelocity(), 64);

    relay.played.noteOff (2, 60, 0.0f);
    EXPECT_FALSE (shared.isNoteOn (2, 60));

    relay.played.noteOn (1, 62, 1.0f);
    shared.allNotesOff (0);   // a reset elsewhere while the key is held
    relay.played.noteOff (1, 62, 0.0f);
    // After the reset, the relay's own noteOff and noteOn must still reach the shared state.
    relay.played.noteOn (1, 62, 1.0f);
    EXPECT_TRUE (shared.isNoteOn (1, 62)) << "the key plays again after the reset";
}

TEST (KeyboardCustom, MouseWheelGoesToTheParentAndDoesNotScroll)
{
    struct Parent : public juce::Component
    {
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override    { ++wheels; }
        int wheels = 0;
    };

    Parent parent;
    EditorKeyboard k;
    parent.addAndMakeVisible (k.keyboard);
    parent.setSize (1065, 752);
    k.keyboard.setScrollButtonsVisible (false);

    // The wheel moves by deltaX 0.5 and deltaY −0.5, with the reversed, smooth and inertial flags
    // all off.
    juce::MouseWheelDetails wheel { 0.5f, -0.5f, false, false, false };
    k.keyboard.mouseWheelMove (mouseEvent (k.keyboard, { 100, 50 }, {}), wheel);
    // The parent receives the wheel exactly once, and the visible range still starts at 48.
    EXPECT_EQ (parent.wheels, 1);
    EXPECT_EQ (k.keyboard.getLowestVisibleKey(), 48);

    k.keyboard.getParentComponent()->removeChildComponent (&k.keyboard);
    k.keyboard.mouseWheelMove (mouseEvent (k.keyboard, { 100, 50 }, {}), wheel);
    EXPECT_EQ (k.keyboard.getLowestVisibleKey(), 48) << "without a parent the wheel is ignored";
}

TEST (KeyboardCustom, HitTestingMatchesTheDrawnBlackKeys)
{
    EditorKeyboard k;
    // The black-key proportions follow the picture sizes, 27 / 41 wide and 157 / 254 long, so
    // clicks land on the keys as drawn.
    EXPECT_FLOAT_EQ (k.keyboard.getBlackNoteWidthProportion(), 27.0f / 41.0f);
    EXPECT_FLOAT_EQ (k.keyboard.getBlackNoteLengthProportion(), 157.0f / 254.0f);
    EXPECT_FLOAT_EQ (k.keyboard.getKeyWidth(), 41.0f);
}

TEST (KeyboardCustom, UndecodableKeyPicturesStillShowPlayableKeys)
{
    // Empty KeyPictures make the keyboard draw without pictures; note 61 is pressed so its pixel
    // at x 323 can be compared with note 49's up pixel at x 36.
    EditorKeyboard k { KeyPictures {} };
    k.state.noteOn (1, 61, 1.0f);
    const auto image = snapshot (k.keyboard);

    const auto up = image.getPixelAt (k.whiteKeyCentre (50).x, 140);
    const auto down = image.getPixelAt (310 + 13, blackKeyRow);
    const auto upBlack = image.getPixelAt (23 + 13, blackKeyRow);
    EXPECT_GT (up.getBrightness(), 0.8f) << "white keys are light";
    EXPECT_LT (upBlack.getBrightness(), 0.2f) << "black keys are dark";
    EXPECT_NE (down, upBlack) << "a pressed key looks different";
}

TEST (KeyboardCustom, EmbeddedPicturesGiveEveryKeyAnUpAndADownLook)
{
    juce::MidiKeyboardState state;
    // Built without pictures, the keyboard uses its embedded ones; unlike EditorKeyboard, the
    // scroll buttons are not hidden here.
    KeyboardCustom keyboard (state);
    keyboard.setBounds (0, 0, 1200, 158);
    keyboard.lowestNote = 48;
    keyboard.highestNote = 96;
    keyboard.setAvailableRange (48, 96);

    const auto up = snapshot (keyboard);
    for (int note = 48; note <= 96; ++note)
        state.noteOn (1, note, 1.0f);
    const auto down = snapshot (keyboard);

    for (int note = 48; note <= 96; ++note)
    {
        const bool black = juce::MidiMessage::isMidiNoteBlack (note);
        // Black keys are sampled at row 60 in their middle column, and white keys at row 140 in
        // the centre of their rectangle, below the black keys.
        const auto x = black ? blackKeyCentreX (note) : (int) keyboard.getRectangleForKey (note).getCentreX();
        const auto y = black ? blackKeyRow : 140;
        // Every key must look different when pressed and be fully opaque when up.
        EXPECT_NE (up.getPixelAt (x, y), down.getPixelAt (x, y)) << "note " << note;
        EXPECT_EQ (up.getPixelAt (x, y).getAlpha(), 255) << "note " << note;
    }
}
