#pragma once

#include <core/PluginProcessor.h>
#include <editor/services/EditorServices.h>

// Tells the user why an edit of bank `bankIndex` changed nothing; a saved edit shows nothing here.
void reportBankEdit (EditorServices& services, Zanthor_kyxAudioProcessor::EditResult result, int bankIndex);
