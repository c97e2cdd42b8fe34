#pragma once

#include "platform/pm/PmTypes.h"

#include <string>

// The file dialog that picks a list file: "Liste laden..." with "Laden",
// owned by `owner`, starting at listDialogDirectory. True with the chosen
// path as the catalogue keeps it (ListFileNames.h); false when cancelled or
// when the name cannot be kept legibly, which the user is told (6009/6010).
bool chooseListFile(HWND owner, std::string& chosen);

// Where the list file dialogs of the main window and the views open: the
// list directory at start, then where a list was last loaded or saved.
// Never saved; read and kept whole under a lock, from any thread.
std::string listDialogDirectory();
void keepListDialogDirectory(const std::string& directory);
