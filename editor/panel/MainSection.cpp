#include "MainSection.h"

#include <layout/PanelLayout.h>

MainSection::MainSection (Zanthor_kyxAudioProcessor& p, CContextMenu* menu)
    : processor (p), contextMenu (menu)
{
    setSize (PanelLayout::windowWidth, PanelLayout::windowHeight);
}

MainSection::~MainSection() = default;

void MainSection::updateControl (const juce::String&, float)
{
}

void MainSection::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}
