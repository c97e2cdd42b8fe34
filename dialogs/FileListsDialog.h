#pragma once

#include "platform/pm/PmTypes.h"

class Configuration;

// 7001 "Konfiguration - Filelisten": the catalogue, edited on copies (each
// entry in dialog 7002). Removing an entry offers its node's auto-requests
// for deletion at once. OK puts the copies, unmarked, in the catalogue's
// place and sets `modified` when the user changed them.
ULONG runFileListsDialog(HWND owner, Configuration& config);
