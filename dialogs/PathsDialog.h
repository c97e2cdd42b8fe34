#pragma once

#include "platform/pm/PmTypes.h"

class Configuration;

// 7000 "Konfiguration - Pfade": the main outbound, the default list
// directory and the outbound style. OK always sets `modified`.
ULONG runPathsDialog(HWND owner, Configuration& config);
