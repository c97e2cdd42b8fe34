#pragma once

#include "platform/pm/PmTypes.h"

struct SearchQuery;

// 7015 "Requests suchen": how the search for pending requests compares
// names and whether and when it discards the requests it finds; OK takes
// them into `query`.
ULONG runRequestSearchDialog(HWND owner, SearchQuery& query);
