#pragma once

#include "platform/pm/PmTypes.h"

#include <string>

class Configuration;

// The file dialog that picks a list file: "Liste laden..." with "Laden",
// owned by `owner`, starting at currentListDirectory. True with the chosen
// path as the catalogue keeps it (ListFileNames.h); false when cancelled or
// when the name cannot be kept legibly, which the user is told (6009/6010).
bool chooseListFile(HWND owner, const Configuration& config, std::string& chosen);
