#include "CContextMenu.h"

CContextMenu::CContextMenu (Zanthor_kyxAudioProcessor* p)
    : processor (p)
{
}

void CContextMenu::OpenMidiLearnMenu (int)
{
}
