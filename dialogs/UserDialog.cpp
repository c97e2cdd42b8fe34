/*
 * Edits the user name and the list of addresses. The addresses are copied into a working list that
 * is shown in a combo box, and Add and Remove change both together; the configuration is written
 * only by accept. `changed` collects whether anything was altered and decides whether `modified`
 * is set.
 */
#include "dialogs/UserDialog.h"

#include "config/AkaEntry.h"
#include "config/Configuration.h"
#include "config/FieldWidths.h"
#include "dialogs/DialogControls.h"
#include "dialogs/SettingsDialog.h"
#include "dialogs/WorkingList.h"
#include "fido/FidoAddress.h"
#include "platform/pm/Controls.h"
#include "platform/pm/Dialog.h"
#include "resources/dialogs/DialogIds.h"

#include <new>
#include <string>

namespace {

constexpr USHORT addressCapacity = AkaWidths::address;

void fill(HWND dialog, DialogParams& params)
{
    WorkingListParams<AkaEntry>& list = workingListOf<AkaEntry>(params);
    fillEntryField(dialog, userNameField, configurationOf(params).userName, ConfigurationWidths::userName);
    // The query also resets the field's changed flag, so the text just put in by fill does not
    // count as an edit when accept asks again.
    WinSendDlgItemMsg(dialog, userNameField, EM_QUERYCHANGED, 0, 0);
    list.working.appendCopies(configurationOf(params).akas);
    WinSendDlgItemMsg(dialog, akasComboBox, EM_SETTEXTLIMIT, MPFROMSHORT(addressCapacity), 0);
    for (const AkaEntry& entry : list.working)
        appendItem(dialog, akasComboBox, entry.address.c_str());
    // An empty list has no first entry, and the entry field then stays empty.
    if (const AkaEntry* first = list.working.first())
        fillEntryField(dialog, akasComboBox, first->address, addressCapacity);
}

// An address the list holds already, in any case, is not added again; one
// that names no node is refused.
void add(HWND dialog, WorkingListParams<AkaEntry>& list)
{
    std::string address = entryFieldText(dialog, akasComboBox);
    if (address.empty())
        return;
    if (!FidoAddress::isWellFormed(address.c_str())) {
        refuseEntryField(dialog, akasComboBox);
        return;
    }
    // The result is an index or a negative code such as LIT_NONE. It arrives as an unsigned 16-bit
    // value, so without the cast to SHORT "not found" would read as 65535 and pass for a match.
    auto found = SHORT(SHORT1FROMMR(WinSendDlgItemMsg(dialog, akasComboBox, LM_SEARCHSTRING,
                                                      MPFROM2SHORT(0, USHORT(LIT_FIRST)), MPFROMP(address.c_str()))));
    if (found >= 0)
        return;
    auto* entry = new (std::nothrow) AkaEntry(address);
    if (!entry)
        return;
    list.working.append(entry);
    // Added to the list and the combo box alike, because remove uses a position in one as an index
    // into the other.
    appendItem(dialog, akasComboBox, entry->address.c_str());
    list.changed = true;
}

void remove(HWND dialog, WorkingListParams<AkaEntry>& list)
{
    SHORT selected = selectedItem(dialog, akasComboBox);
    // With nothing selected the entry is null and the command does nothing.
    AkaEntry* entry = selected == LIT_NONE ? nullptr : list.working.at(USHORT(selected));
    if (!entry)
        return;
    list.working.remove(entry);
    // Deletes the same position as in the working list; otherwise later removals would hit the
    // wrong address.
    deleteItem(dialog, akasComboBox, selected);
    list.changed = true;
}

void command(HWND dialog, DialogParams& params, USHORT id)
{
    if (id == addButton)
        add(dialog, workingListOf<AkaEntry>(params));
    else if (id == removeButton)
        remove(dialog, workingListOf<AkaEntry>(params));
}

bool accept(HWND dialog, DialogParams& params)
{
    WorkingListParams<AkaEntry>& list = workingListOf<AkaEntry>(params);
    Configuration& config = configurationOf(params);
    // Non-zero only if the name was edited since fill reset the flag; an untouched name is neither
    // stored again nor counted as a change.
    if (WinSendDlgItemMsg(dialog, userNameField, EM_QUERYCHANGED, 0, 0)) {
        config.userName = entryFieldText(dialog, userNameField);
        list.changed = true;
    }
    // Runs even when nothing changed, in which case `modified` keeps its value.
    replaceEntries(config.akas, list.working);
    if (list.changed)
        config.modified = 1;
    return true;
}

// The null is the unused control handler; the last value puts the initial focus on the address
// box.
const SettingsDialog behaviour{fill, accept, command, nullptr, akasComboBox};

} // namespace

ULONG runUserDialog(HWND owner, Configuration& config)
{
    WorkingListParams<AkaEntry> params;
    return runConfigurationDialog(params, userDialog, settingsProcedure<behaviour>, owner, config);
}
