#pragma once

#include "platform/pm/PmTypes.h"

class Configuration;

// 7003 "Konfiguration - Benutzer": the sysop's name and own addresses (the
// addresses on copies). OK sets `modified` when either was changed.
ULONG runUserDialog(HWND owner, Configuration& config);
