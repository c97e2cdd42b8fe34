#pragma once

#include "platform/pm/PmTypes.h"

class Configuration;

// 7014 "Suche nach...": the search expression, the area mask and the case
// switch of the next search. Not saved: `modified` stays.
ULONG runSearchDialog(HWND owner, Configuration& config);
