#include "MainSection.h"

MainSection::Oscilloscope::Oscilloscope()
    : juce::AudioVisualiserComponent (1)
{
    setSamplesPerBlock (256);
    setBufferSize (128);
    setColours (juce::Colour (0x00ffffff), juce::Colour (0xffffff00));
    setAlpha (0.5f);
    setRepaintRate (1000 / 16);   // a repaint every 16 ms
}
