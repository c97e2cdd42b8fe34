#pragma once

#include "config/Configuration.h"
#include "dialogs/DialogControls.h"
#include "dialogs/SettingsDialog.h"
#include "dialogs/WorkingList.h"
#include "platform/pm/Controls.h"
#include "platform/pm/Dialog.h"
#include "resources/dialogs/DialogIds.h"

#include <new>
#include <string>

// A dialog that edits one of the configuration's lists in a list box, one
// line per working copy, with "~Hinzufügen", "~Ändern" (or "~Editieren")
// and "~Entfernen" acting on the selected line.
template <class Entry>
struct ListEditing {
    OwnedList<Entry> Configuration::*list;
    USHORT listBox;
    std::string (*lineOf)(const Entry& entry);
    // Edits an entry in its own dialog, owned by the list dialog.
    ULONG (*editEntry)(HWND owner, Configuration& config, Entry& entry);
    // The entry "~Hinzufügen" starts from; none where nothing is added.
    Entry* (*newEntry)(const Configuration& config) = nullptr;
    // Runs before an entry leaves the list; none where nothing is asked.
    void (*removing)(HWND owner, Configuration& config, const Entry& entry) = nullptr;

    // WM_INITDLG: the copies and their lines.
    void fill(HWND dialog, WorkingListParams<Entry>& params) const;
    void command(HWND dialog, WorkingListParams<Entry>& params, USHORT id) const;
    // Enter or a double click on a line edits it, as "~Ändern" does.
    void control(HWND dialog, USHORT id, USHORT code) const;
    // OK: the copies take the list's place; `modified` when changed.
    void accept(WorkingListParams<Entry>& params) const;

private:
    Entry* selected(HWND dialog, WorkingListParams<Entry>& params, SHORT& line) const;
    void add(HWND dialog, WorkingListParams<Entry>& params) const;
    void edit(HWND dialog, WorkingListParams<Entry>& params) const;
    void remove(HWND dialog, WorkingListParams<Entry>& params) const;
};

template <class Entry>
void ListEditing<Entry>::fill(HWND dialog, WorkingListParams<Entry>& params) const
{
    params.working.appendCopies(configurationOf(params).*list);
    for (const Entry& entry : params.working)
        appendItem(dialog, listBox, lineOf(entry).c_str());
}

template <class Entry>
void ListEditing<Entry>::command(HWND dialog, WorkingListParams<Entry>& params, USHORT id) const
{
    if (id == addButton && newEntry)
        add(dialog, params);
    else if (id == editButton)
        edit(dialog, params);
    else if (id == removeButton)
        remove(dialog, params);
}

template <class Entry>
void ListEditing<Entry>::control(HWND dialog, USHORT id, USHORT code) const
{
    if (id == listBox && code == LN_ENTER)
        pressButtonLater(dialog, editButton);
}

template <class Entry>
void ListEditing<Entry>::accept(WorkingListParams<Entry>& params) const
{
    Configuration& config = configurationOf(params);
    replaceEntries(config.*list, params.working);
    if (params.changed)
        config.modified = 1;
}

template <class Entry>
Entry* ListEditing<Entry>::selected(HWND dialog, WorkingListParams<Entry>& params, SHORT& line) const
{
    line = selectedItem(dialog, listBox);
    return line == LIT_NONE ? nullptr : params.working.at(USHORT(line));
}

template <class Entry>
void ListEditing<Entry>::add(HWND dialog, WorkingListParams<Entry>& params) const
{
    Entry* entry = newEntry(configurationOf(params));
    if (!entry)
        return;
    if (editEntry(dialog, configurationOf(params), *entry) != DID_OK) {
        delete entry;
        return;
    }
    params.working.append(entry);
    appendItem(dialog, listBox, lineOf(*entry).c_str());
    params.changed = true;
}

template <class Entry>
void ListEditing<Entry>::edit(HWND dialog, WorkingListParams<Entry>& params) const
{
    SHORT line;
    Entry* entry = selected(dialog, params, line);
    auto* copy = entry ? new (std::nothrow) Entry(*entry) : nullptr;
    if (!copy)
        return;
    if (editEntry(dialog, configurationOf(params), *copy) != DID_OK) {
        delete copy;
        return;
    }
    params.working.replace(entry, copy);
    setItemText(dialog, listBox, line, lineOf(*copy).c_str());
    params.changed = true;
}

template <class Entry>
void ListEditing<Entry>::remove(HWND dialog, WorkingListParams<Entry>& params) const
{
    SHORT line;
    Entry* entry = selected(dialog, params, line);
    if (!entry)
        return;
    if (removing)
        removing(dialog, configurationOf(params), *entry);
    params.working.remove(entry);
    deleteItem(dialog, listBox, line);
    params.changed = true;
}

// A dialog that does nothing besides editing its list.
template <class Entry, const ListEditing<Entry>& editing>
const SettingsDialog listEditingDialog{
    [](HWND dialog, DialogParams& params) { editing.fill(dialog, workingListOf<Entry>(params)); },
    [](HWND, DialogParams& params) {
        editing.accept(workingListOf<Entry>(params));
        return true;
    },
    [](HWND dialog, DialogParams& params, USHORT id) { editing.command(dialog, workingListOf<Entry>(params), id); },
    [](HWND dialog, DialogParams&, USHORT id, USHORT code) { editing.control(dialog, id, code); }};
