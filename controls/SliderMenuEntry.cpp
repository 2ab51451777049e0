/*
 * Hosts a whole-number slider with increment and decrement buttons as a 150 x 30 popup-menu item.
 * Its own look-and-feel draws the buttons as flat dark fills.
 */
#include <controls/SliderMenuEntry.h>

void SliderMenuEntry::SliderLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                               const juce::Colour&, bool, bool)
{
    g.setColour (juce::Colour (0xff202020));
    g.fillRect (button.getLocalBounds());
}

SliderMenuEntry::SliderMenuEntry (int min, int max, int value)
{
    setSize (150, 30);

    slider = std::make_unique<juce::Slider> (juce::Slider::IncDecButtons, juce::Slider::TextBoxLeft);
    slider->setBounds (0, 0, 150, 30);
    slider->setNumDecimalPlacesToDisplay (0);
    // An interval of 1 keeps every value whole between min and max.
    slider->setRange (min, max, 1.0);
    slider->setValue (value, juce::sendNotificationAsync);
    slider->setLookAndFeel (&sliderLookAndFeel);
    addAndMakeVisible (*slider);
}

// Members are destroyed in reverse order, so sliderLookAndFeel goes before slider; detaching here
// comes first.
SliderMenuEntry::~SliderMenuEntry()
{
    // The slider must never point at a look-and-feel that is already gone.
    slider->setLookAndFeel (nullptr);
}
