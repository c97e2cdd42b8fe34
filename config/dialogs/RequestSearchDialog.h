#pragma once

#include "platform/pm/PmTypes.h"

class Configuration;

// 7015 "Requests suchen": how the search for pending requests compares
// names and whether and when it discards the requests it finds. Not saved:
// `modified` stays.
ULONG runRequestSearchDialog(HWND owner, Configuration& config);
