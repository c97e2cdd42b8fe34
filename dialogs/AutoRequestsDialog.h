#pragma once

#include "platform/pm/PmTypes.h"

class Configuration;

// 7009 "Konfiguration - Auto-Requests": the auto-request entries, edited on
// copies (each in dialog 7010), and the switch for a run at start-up. OK
// sets `modified` when either was changed.
ULONG runAutoRequestsDialog(HWND owner, Configuration& config);
