#pragma once

#include "platform/pm/PmTypes.h"
#include "platform/screen/CellGrid.h"

// The device colour of a PM colour index. CLR_DEFAULT is black as a text
// colour and white as a background, like the window background.
DeviceColour deviceColour(LONG colour, bool asBackground);
