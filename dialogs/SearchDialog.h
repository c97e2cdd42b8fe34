#pragma once

#include "platform/pm/PmTypes.h"

struct SearchQuery;

// 7014 "Suche nach...": the search expression, the area mask and the case
// switch of the next search; OK takes them into `query`.
ULONG runSearchDialog(HWND owner, SearchQuery& query);
