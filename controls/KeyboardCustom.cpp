#include <controls/KeyboardCustom.h>

#include <controls/EmbeddedKeyPictures.h>

namespace
{
    constexpr float whiteKeyWidth = 41.0f;
    constexpr int whiteFrameHeight = 254;
    constexpr int blackFrameHeight = 157;
    constexpr float blackKeyLength = 0.628f;

    juce::Image clip (const juce::Image& picture, int y, int width, int height)
    {
        return picture.getClippedImage (juce::Rectangle<int> (0, y, width, height).getIntersection (picture.getBounds()));
    }

    // Stands in for a key picture that could not be decoded, so the key can still be seen and played.
    void drawPlainKey (juce::Graphics& g, juce::Rectangle<int> area, bool white, bool down)
    {
        g.setColour (white ? juce::Colour (down ? 0xffc8c8c8 : 0xfff0f0f0)
                           : juce::Colour (down ? 0xff404040 : 0xff151515));
        g.fillRect (area);
        g.setColour (juce::Colour (0xff303030));
        g.drawRect (area, 1);
    }
}

KeyboardCustom::KeyboardCustom (juce::MidiKeyboardState& sharedState)
    : KeyboardCustom (sharedState, embeddedKeyPictures())
{
}

KeyboardCustom::KeyboardCustom (juce::MidiKeyboardState& sharedState, const KeyPictures& pictures)
    : KeyboardInputRelay (sharedState),
      juce::MidiKeyboardComponent (played, juce::KeyboardComponentBase::horizontalKeyboard)
{
    setWantsKeyboardFocus (true);
    setOpaque (true);   // paint fills every pixel before it draws the keys
    setKeyWidth (whiteKeyWidth);
    setAvailableRange (lowestNote, highestNote);
    loadPictures (pictures);
    shared.addListener (&noteChanges);

    // The framework keyboard runs a 20 Hz timer of its own, a private base, for what poll()
    // does on the window's clock: stopped, it no longer wakes the process while nothing plays.
    // The cast is the one the language allows for reaching a base whatever its access.
    ((juce::Timer&) static_cast<juce::MidiKeyboardComponent&> (*this)).stopTimer();
}

KeyboardCustom::~KeyboardCustom()
{
    shared.removeListener (&noteChanges);
}

void KeyboardCustom::loadPictures (const KeyPictures& pictures)
{
    const auto w = juce::roundToInt (getKeyWidth());
    const auto b = juce::roundToInt (blackKeyWidth);

    for (const auto& picture : pictures.white)
        whiteImages.add (clip (picture, 0, w, whiteFrameHeight));

    for (const auto& picture : pictures.white)
        whiteImages.add (clip (picture, whiteFrameHeight, w, whiteFrameHeight));

    for (size_t i = 0; i < whiteUp.size(); ++i)
    {
        whiteUp[i] = whiteImages[(int) i];
        whiteDown[i] = whiteImages[(int) (i + whiteUp.size())];
    }

    lastCUp = clip (pictures.lastC, 0, w, whiteFrameHeight);
    lastCDown = clip (pictures.lastC, whiteFrameHeight, w, whiteFrameHeight);

    for (const auto& picture : pictures.black)
        blackImages.add (clip (picture, 0, b, blackFrameHeight));

    for (const auto& picture : pictures.black)
        blackImages.add (clip (picture, blackFrameHeight, b, blackFrameHeight));

    for (size_t i = 0; i < blackUp.size(); ++i)
    {
        blackUp[i] = blackImages[(int) i];
        blackDown[i] = blackImages[(int) (i + blackUp.size())];
    }

    // The framework's mouse hit-testing should match the drawn keys.
    const auto widthProportion = (float) b / (float) w;
    const auto lengthProportion = (float) blackFrameHeight / (float) whiteFrameHeight;

    if (getBlackNoteWidthProportion() != widthProportion)
        setBlackNoteWidthProportion (widthProportion);

    if (getBlackNoteLengthProportion() != lengthProportion)
        setBlackNoteLengthProportion (lengthProportion);
}

bool KeyboardCustom::isNoteDown (int note) const
{
    return note < 128 && shared.isNoteOnForChannels (channelMask, note);
}

void KeyboardCustom::paint (juce::Graphics& g)
{
    g.fillAll (findColour (juce::MidiKeyboardComponent::blackNoteColourId));

    for (int octave = 0; octave < 128; octave += 12)
        for (size_t i = 0; i < whiteNoteClasses.size(); ++i)
            drawWhiteKeyPicture (g, octave + whiteNoteClasses[i], (int) i);

    for (int octave = 0; octave < 128; octave += 12)
        for (size_t i = 0; i < blackNoteClasses.size(); ++i)
            drawBlackKeyPicture (g, octave + blackNoteClasses[i], (int) i);
}

void KeyboardCustom::drawWhiteKeyPicture (juce::Graphics& g, int note, int noteClassIndex)
{
    if (note < lowestNote || note > highestNote)
        return;

    const bool isLastC = note == highestNote;
    const auto& up = isLastC ? lastCUp : whiteUp[(size_t) noteClassIndex];
    const auto& down = isLastC ? lastCDown : whiteDown[(size_t) noteClassIndex];

    const bool pressed = isNoteDown (note);
    const auto r = getRectangleForKey (note);
    const juce::Rectangle<int> area ((int) r.getX(), (int) r.getY(), (int) r.getWidth(), getHeight());
    const auto& picture = pressed ? down : up;

    if (picture.isValid())
        g.drawImage (picture, area.toFloat(), juce::RectanglePlacement::stretchToFit);
    else
        drawPlainKey (g, area, true, pressed);

    g.setColour (juce::Colour (0x44111111));
    g.fillRect (r.withHeight ((pressed ? 0.29f : 0.28f) * r.getHeight()).toNearestIntEdges());
    g.setColour (juce::Colours::black);
}

void KeyboardCustom::drawBlackKeyPicture (juce::Graphics& g, int note, int noteClassIndex)
{
    if (note < lowestNote || note > highestNote)
        return;

    const bool pressed = isNoteDown (note);
    const auto& picture = pressed ? blackDown[(size_t) noteClassIndex] : blackUp[(size_t) noteClassIndex];

    // Black keys sit at fixed offsets within each octave of the pictures.
    const auto x = (float) (octaveWidth * ((note - lowestNote) / 12))
                 + keyPositions[(size_t) (note % 12)]
                 - (float) (octaveWidth * ((getLowestVisibleKey() - lowestNote) / 12));
    const auto h = (float) getHeight() * blackKeyLength;
    const auto width = picture.isValid() ? (float) picture.getWidth() : blackKeyWidth;

    if (picture.isValid())
        g.drawImage (picture, { x, 0.0f, width, h }, juce::RectanglePlacement::stretchToFit);
    else
        drawPlainKey (g, juce::Rectangle<float> (x, 0.0f, width, h).toNearestInt(), false, pressed);

    g.setColour (juce::Colour (0xaa111111));
    g.fillRect (juce::Rectangle<float> (x, 0.0f, width, (pressed ? 0.35f : 0.32f) * h));
    g.setColour (juce::Colours::black);
}

void KeyboardCustom::poll()
{
    if (! noteChanges.raised.exchange (false))
        return;

    bool anyKeyChanged = false;

    for (int note = lowestNote; note <= highestNote; ++note)
    {
        const bool on = isNoteDown (note);

        if (keysDrawnDown[note] != on)
        {
            keysDrawnDown.setBit (note, on);
            anyKeyChanged = true;
        }
    }

    // One repaint per poll covers every change since the last one.
    if (anyKeyChanged)
        repaintKeys();
}

void KeyboardCustom::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The keyboard never scrolls: the wheel belongs to whatever holds it. The component
    // default hands the event on to the parent in the parent's coordinates.
    juce::Component::mouseWheelMove (e, wheel);
}
