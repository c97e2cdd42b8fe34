#pragma once

#include "platform/pm/PmTypes.h"

// Resource ids of the dialogs and their controls.

// 7008, the text-input dialog.
inline constexpr ULONG textInputDialog = 7008;
inline constexpr USHORT textInputLabel = 7133;
inline constexpr USHORT textInputField = 7134;
