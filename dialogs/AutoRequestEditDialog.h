#pragma once

#include "platform/pm/PmTypes.h"

class AutoRequestDef;
class Configuration;

// 7010 "Auto-Request editieren": node, request name, reference file and the
// day difference. A day field with anything but decimal digits keeps the
// dialog open with the focus on it; the texts are taken over meanwhile.
ULONG runAutoRequestEditDialog(HWND owner, Configuration& config, AutoRequestDef& entry);
