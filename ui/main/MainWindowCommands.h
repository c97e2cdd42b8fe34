#pragma once

#include "platform/pm/PmTypes.h"

class MainWindow;

// The commands of menu 5000, its accelerator table and the pop-up menu
// 5005; commands it does not know do nothing.
void runMainCommand(MainWindow& window, USHORT command);
