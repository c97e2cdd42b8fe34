#pragma once

#include "platform/pm/PmTypes.h"

#include <string>

class Configuration;

// The file dialogs of the request window: where to save every entry (F2)
// or the marked ones (Shift+F2), and which list to append (F3). Each
// starts on "default.rql" in the list directory.
enum class RequestListDialog { SaveAll, SaveMarked, Load };

// The chosen path; false when the user cancelled or no dialog could be shown.
bool askRequestListPath(RequestListDialog kind, const Configuration& config, HWND owner, std::string& path);
