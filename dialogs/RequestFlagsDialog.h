#pragma once

#include "platform/pm/PmTypes.h"

class Configuration;

// 7013 "Konfiguration - Request Flags": the attributes of file-request
// netmails (the six shown bits; others are cleared by OK) and the kind of
// flow file. OK always sets `modified`.
ULONG runRequestFlagsDialog(HWND owner, Configuration& config);
