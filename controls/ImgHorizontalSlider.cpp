#include <controls/ImgHorizontalSlider.h>

ImgHorizontalSlider::ImgHorizontalSlider()
{
    setSliderStyle (juce::Slider::LinearHorizontal);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    setRange (0.0, 1.0, 0.0);
    setSliderSnapsToMousePosition (false);
}

ImgHorizontalSlider::~ImgHorizontalSlider() = default;

void ImgHorizontalSlider::setThumbImage (juce::Image image)
{
    if (image.isValid())
    {
        thumbImage = std::move (image);

        // A thumb as wide as the slider (or wider) has nowhere to go; the drag sensitivity
        // must stay positive or a press would turn the value into NaN.
        travel = juce::jmax (0, getWidth() - thumbImage.getWidth());
        setMouseDragSensitivity (juce::jmax (1, travel));
    }

    repaint();
}

void ImgHorizontalSlider::mouseEnter (const juce::MouseEvent&)
{
    toFront (true);
}

void ImgHorizontalSlider::mouseDoubleClick (const juce::MouseEvent&)
{
    if (isEnabled() && isDoubleClickReturnEnabled())
        setValue (getDoubleClickReturnValue(), juce::sendNotificationAsync);
}

void ImgHorizontalSlider::paint (juce::Graphics& g)
{
    if (! thumbImage.isValid())
        return;

    const auto x = (int) (travel * getValue());
    g.drawImageTransformed (thumbImage, juce::AffineTransform::translation ((float) x, 0.0f));
}

juce::String ImgHorizontalSlider::getTextFromValue (double)
{
    return getTextValueSuffix();
}
