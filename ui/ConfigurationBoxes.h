#pragma once

#include "platform/pm/PmTypes.h"

class Configuration;

// The save the user asked for with its boxes, owned by `owner`: the
// question before another program's file is replaced, the error box of a
// save that failed.
void saveConfigurationWithBoxes(Configuration& config, const char* path, HWND owner);
