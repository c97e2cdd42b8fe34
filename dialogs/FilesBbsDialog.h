#pragma once

#include "platform/pm/PmTypes.h"

class Configuration;

// 7016 "Konfiguration - Files.bbs": where descriptions of requested files
// go and how they are laid out. A number out of range (or not a number)
// keeps the dialog open with the focus on it; the values before it are
// taken over meanwhile. OK sets `modified`.
ULONG runFilesBbsDialog(HWND owner, Configuration& config);

