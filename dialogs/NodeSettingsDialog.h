#pragma once

#include "platform/pm/PmTypes.h"

class Configuration;

// 7200 "Konfiguration - Nodes": the settings per node, edited on copies
// (each in dialog 7201; the list shows whether a node has a password, never
// the password), and the hours after which a busy flag counts as stale. OK
// takes them over; they belong to the node settings file, which the caller
// writes (NodeSettingsFile.h), so `modified` stays as it is.
ULONG runNodeSettingsDialog(HWND owner, Configuration& config);
