#include "MainSection.h"

void MainSection::LookAndFeel_VR::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                                    float sliderPos, float rotaryStartAngle, float rotaryEndAngle,
                                                    juce::Slider& slider)
{
    const float radius = juce::jmin ((float) width * 0.5f, (float) height * 0.5f) - 2.0f;
    const float centreX = (float) x + (float) width * 0.5f;
    const float centreY = (float) y + (float) height * 0.5f;
    const float angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);

    g.setColour (slider.findColour (juce::Slider::thumbColourId)
                     .withAlpha (slider.isMouseOverOrDragging() ? 0.9f : 0.5f));

    // A dot placed diagonally off the origin at 3/4 pi, so turning it by the angle less that
    // puts it straight above the centre at angle 0.
    juce::Path dot;
    dot.addEllipse (0.5f * radius, 0.5f * radius, 0.2f * radius, 0.2f * radius);
    g.fillPath (dot, juce::AffineTransform::rotation (angle - 2.355f).translated (centreX, centreY));
}
