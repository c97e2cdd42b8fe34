#pragma once

#include "platform/pm/PmTypes.h"

// The menus, and the submenus the windows look up or share. A frame loads
// the menu and the accelerator table of the same id.
inline constexpr ULONG mainMenu = 5000;
inline constexpr ULONG viewMenu = 5002;
inline constexpr ULONG requestMenu = 5003;
inline constexpr ULONG cataloguePopupMenu = 5005;
inline constexpr ULONG historyMenu = 5006;

inline constexpr USHORT configurationSubmenu = 5101;
inline constexpr USHORT fileSubmenu = 5102;
inline constexpr USHORT searchSubmenu = 5109;
inline constexpr USHORT listSubmenu = 5117; // "~Liste" of a view, "~Request" of the request window, "~Verlauf"
inline constexpr USHORT windowSubmenu = 5136;
inline constexpr USHORT arrangeSubmenu = 5137;
inline constexpr USHORT blockSubmenu = 5148;
