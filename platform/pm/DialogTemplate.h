#pragma once

#include "platform/pm/Controls.h"
#include "platform/pm/PmTypes.h"

#include <string>
#include <vector>

// A dialog as the program's resources describe it, laid out on the cell
// grid. Positions count in cells from the top left cell inside the
// dialog's border (row 0 is the first row below the title bar); `columns`
// and `rows` of the dialog are the size inside the border. Texts are UTF-8,
// turned into code page 437 when the dialog is loaded; '~' marks the
// mnemonic. Controls are created in the order given, which is also the
// order of Tab.
struct ControlTemplate {
    const char* className = WC_STATIC;
    USHORT id = 0;
    std::string text;
    LONG column = 0;
    LONG row = 0;
    LONG columns = 1;
    LONG rows = 1;
    ULONG style = 0;
    USHORT increments = 0; // sliders: increments of the scale
};

struct DialogTemplate {
    std::string title;
    LONG columns = 0;
    LONG rows = 0;
    std::vector<ControlTemplate> controls;
};

// Registers a dialog under its resource id (replacing an earlier one).
bool registerDialogTemplate(ULONG resourceId, DialogTemplate dialog);
// A registered template; false when there is none.
bool findDialogTemplate(ULONG resourceId, DialogTemplate& dialog);

// Builders for the usual controls. Each starts a group of its own except a
// radio button that continues the group of the one before it.
inline ControlTemplate staticText(USHORT id, std::string text, LONG column, LONG row, LONG columns,
                                  ULONG align = DT_LEFT)
{
    return {WC_STATIC, id, std::move(text), column, row, columns, 1, WS_VISIBLE | WS_GROUP | SS_TEXT | align, 0};
}

inline ControlTemplate groupBox(std::string text, LONG column, LONG row, LONG columns, LONG rows)
{
    return {WC_STATIC, 0xFFFF, std::move(text), column, row, columns, rows, WS_VISIBLE | WS_GROUP | SS_GROUPBOX, 0};
}

inline ControlTemplate pushButton(USHORT id, std::string text, LONG column, LONG row, LONG columns,
                                  bool isDefault = false)
{
    return {WC_BUTTON, id, std::move(text), column, row, columns, 1,
            WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON | (isDefault ? BS_DEFAULT : 0), 0};
}

inline ControlTemplate checkBox(USHORT id, std::string text, LONG column, LONG row, LONG columns)
{
    return {WC_BUTTON, id, std::move(text), column, row, columns, 1,
            WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX, 0};
}

inline ControlTemplate radioButton(USHORT id, std::string text, LONG column, LONG row, LONG columns,
                                   bool firstOfGroup)
{
    return {WC_BUTTON, id, std::move(text), column, row, columns, 1,
            WS_VISIBLE | BS_AUTORADIOBUTTON | (firstOfGroup ? WS_GROUP | WS_TABSTOP : 0), 0};
}

inline ControlTemplate entryField(USHORT id, LONG column, LONG row, LONG columns)
{
    return {WC_ENTRYFIELD, id, "", column, row, columns, 1, WS_VISIBLE | WS_GROUP | WS_TABSTOP, 0};
}

inline ControlTemplate listBox(USHORT id, LONG column, LONG row, LONG columns, LONG rows)
{
    return {WC_LISTBOX, id, "", column, row, columns, rows, WS_VISIBLE | WS_GROUP | WS_TABSTOP, 0};
}

// `rows` counts the entry field and the list below it.
inline ControlTemplate comboBox(USHORT id, LONG column, LONG row, LONG columns, LONG rows,
                                ULONG kind = CBS_DROPDOWN)
{
    return {WC_COMBOBOX, id, "", column, row, columns, rows, WS_VISIBLE | WS_GROUP | WS_TABSTOP | kind, 0};
}

inline ControlTemplate slider(USHORT id, LONG column, LONG row, LONG columns, LONG rows, USHORT increments,
                              ULONG style = 0)
{
    return {WC_SLIDER, id, "", column, row, columns, rows, WS_VISIBLE | WS_GROUP | WS_TABSTOP | style, increments};
}
