#pragma once

#include "platform/pm/PmTypes.h"

class Configuration;

// 7011 "Konfiguration - Verschiedenes": rescan semaphore, busy flags,
// scroll tracking, areas of search results, "Nur Aktivierung". OK always
// sets `modified`.
ULONG runMiscellaneousDialog(HWND owner, Configuration& config);
