#pragma once

#include "platform/pm/PmTypes.h"

class Configuration;

// 7004 "Konfiguration - Filelisten": the archivers, each edited on a copy in
// dialog 7005; OK sets `modified` when one was changed.
ULONG runPackersDialog(HWND owner, Configuration& config);
