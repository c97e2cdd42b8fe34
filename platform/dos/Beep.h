#pragma once

#include "platform/dos/DosTypes.h"

#include <functional>

// A tone. The device that shows the program sounds it (the terminal rings
// its bell, the headless device records it); without one it is silent.
APIRET DosBeep(ULONG frequency, ULONG milliseconds);

using BeepSink = std::function<void(ULONG frequency, ULONG milliseconds)>;
void setBeepSink(BeepSink sink);
