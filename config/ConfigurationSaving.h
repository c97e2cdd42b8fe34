#pragma once

#include "platform/pm/PmTypes.h"

class Configuration;

// A save the user asked for (the menu command, or OK at the question when
// the program ends): when another program has changed the file since it
// was read or saved here, the user is asked before it is replaced. Clears
// `modified` after a save; shows the error box of a failed one. True when
// the configuration was saved.
bool saveConfigurationAsked(Configuration& config, const char* path, HWND owner);
