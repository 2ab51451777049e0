#include <controls/ImgRotaryKnob.h>

namespace
{
    // Below this many frames a knob is a selector that steps on each click.
    constexpr int minFramesForFreeRotation = 8;
}

ImgRotaryKnob::ImgRotaryKnob (juce::Image strip, int frames, bool drawOverlay)
    : filmStrip (std::move (strip)),
      numFrames (juce::jmax (1, frames)),
      overlay (drawOverlay)
{
    setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    setRange (0.0, 1.0, 0.0);
    setSliderSnapsToMousePosition (false);
    setMouseDragSensitivity (128);

    if (filmStrip.isValid())
    {
        frameWidth = filmStrip.getWidth();
        frameHeight = filmStrip.getHeight() / numFrames;
    }
}

ImgRotaryKnob::~ImgRotaryKnob() = default;

void ImgRotaryKnob::mouseDown (const juce::MouseEvent& e)
{
    const bool isSelector = numFrames >= 2 && numFrames < minFramesForFreeRotation;

    // The step comes before the framework's press handling, which remembers the value at the
    // press as the origin of the drag: a click that moves by a pixel must not undo the step.
    // A disabled knob is invisible and must not change its value on a click.
    if (isSelector && isEnabled() && e.mods.isLeftButtonDown() && e.getNumberOfClicks() < 2)
    {
        currentFrame = currentFrame + 1 >= numFrames ? 0 : currentFrame + 1;
        repaint();

        juce::Component::SafePointer<ImgRotaryKnob> self (this);
        setValue ((double) currentFrame / (double) (numFrames - 1), juce::sendNotificationSync);

        if (self == nullptr)
            return;
    }

    juce::Slider::mouseDown (e);
}

void ImgRotaryKnob::paint (juce::Graphics& g)
{
    if (! isEnabled())
        return;

    const auto range = getMaximum() - getMinimum();
    const auto proportion = range > 0.0 ? (getValue() - getMinimum()) / range : 0.0;
    currentFrame = juce::jlimit (0, numFrames - 1, (int) (proportion * (numFrames - 1)));

    if (frameHeight > 0)
        g.drawImage (filmStrip, 0, 0, getWidth(), getHeight(),
                     0, currentFrame * frameHeight, frameWidth, frameHeight);

    if (overlay)
        paintLookAndFeelSlider (g);
}

void ImgRotaryKnob::paintLookAndFeelSlider (juce::Graphics& g)
{
    auto& lf = getLookAndFeel();
    const auto area = lf.getSliderLayout (*this).sliderBounds;
    const auto style = getSliderStyle();

    if (style == juce::Slider::IncDecButtons)
        return;

    if (isRotary())
    {
        const auto rotary = getRotaryParameters();
        lf.drawRotarySlider (g, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                             (float) valueToProportionOfLength (getValue()),
                             rotary.startAngleRadians, rotary.endAngleRadians, *this);
        return;
    }

    const bool hasMinMax = isTwoValue() || isThreeValue();
    const auto position = getPositionOfValue (getValue());
    lf.drawLinearSlider (g, area.getX(), area.getY(), area.getWidth(), area.getHeight(), position,
                         hasMinMax ? getPositionOfValue (getMinValue()) : position,
                         hasMinMax ? getPositionOfValue (getMaxValue()) : position,
                         style, *this);
}

juce::String ImgRotaryKnob::getTextFromValue (double)
{
    // The owner keeps the suffix equal to the parameter's own value text.
    return getTextValueSuffix();
}
