#include <controls/WindowsUnder.h>

void repaintWindowsUnder (juce::Rectangle<int> screenArea, const juce::Component* leaving)
{
    if (screenArea.isEmpty())
        return;

    for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
    {
        auto* peer = juce::ComponentPeer::getPeer (i);

        if (peer == nullptr || &peer->getComponent() == leaving)
            continue;

        auto& window = peer->getComponent();

        // A pixel more on each side: the conversion from screen pixels may round either way.
        window.repaint (window.getLocalArea (nullptr, screenArea).expanded (1));
    }
}
