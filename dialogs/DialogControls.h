#pragma once

#include "platform/pm/PmTypes.h"

#include <cstddef>
#include <string>

// The few ways every dialog fills its controls and reads them back.

// An entry field limited to `capacity` characters, holding `text`, all of
// it selected.
void fillEntryField(HWND dialog, USHORT id, const std::string& text, size_t capacity);
// The text of a field of at most 255 characters.
std::string entryFieldText(HWND dialog, USHORT id);

void setCheck(HWND dialog, USHORT id, bool checked);
bool isChecked(HWND dialog, USHORT id);

// List boxes: the selected line is LIT_NONE when there is none.
void appendItem(HWND dialog, USHORT id, const char* text);
SHORT selectedItem(HWND dialog, USHORT id);
void selectItem(HWND dialog, USHORT id, SHORT index);
void deleteItem(HWND dialog, USHORT id, SHORT index);
void setItemText(HWND dialog, USHORT id, SHORT index, const char* text);

// Moves the input focus to a control of the dialog.
void focusControl(HWND dialog, USHORT id);
// Refuses the value of an entry field: the focus goes to it, its text
// selected, so that the user types the value anew.
void refuseEntryField(HWND dialog, USHORT id);
// Presses a button of the dialog once the current message is handled, as
// the user does: Enter or a double click in a list box for its main button.
void pressButtonLater(HWND dialog, USHORT id);
