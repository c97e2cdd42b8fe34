/*
 * Edits the options of a request search directly in the caller's SearchQuery. Besides fill and
 * accept it has a control handler, which keeps the two timing buttons enabled or disabled in step
 * with the discard check box while the dialog is open.
 */
#include "dialogs/RequestSearchDialog.h"

#include "config/SearchQuery.h"
#include "dialogs/DialogControls.h"
#include "dialogs/SettingsDialog.h"
#include "platform/pm/Controls.h"
#include "platform/pm/Dialog.h"
#include "resources/dialogs/DialogIds.h"

namespace {

// When to discard matters only while found requests are discarded.
void enableDiscardTiming(HWND dialog)
{
    bool discarding = isChecked(dialog, discardFoundCheckBox);
    WinEnableControl(dialog, discardAtFirstMatchRadio, discarding);
    WinEnableControl(dialog, discardAtSearchEndRadio, discarding);
}

void fill(HWND dialog, DialogParams& params)
{
    const SearchQuery& query = *params.targetAs<SearchQuery>();
    setCheck(dialog, ignoreExtensionCheckBox, query.ignoreExtension);
    setCheck(dialog, discardFoundCheckBox, query.discardFound);
    // One flag drives both radio buttons with opposite values, so exactly one of them starts
    // checked.
    setCheck(dialog, discardAtFirstMatchRadio, !query.discardAfterEnd);
    setCheck(dialog, discardAtSearchEndRadio, query.discardAfterEnd);
    // Has to follow the setCheck calls, because it reads the state from the check box and not from
    // the query.
    enableDiscardTiming(dialog);
}

void control(HWND dialog, DialogParams&, USHORT id, USHORT code)
{
    if (id == discardFoundCheckBox && code == BN_CLICKED)
        enableDiscardTiming(dialog);
}

bool accept(HWND dialog, DialogParams& params)
{
    SearchQuery& query = *params.targetAs<SearchQuery>();
    query.ignoreExtension = isChecked(dialog, ignoreExtensionCheckBox);
    query.discardFound = isChecked(dialog, discardFoundCheckBox);
    // This one button decides; the other is its opposite. It is read even when disabled, so the
    // chosen timing is kept while discarding is off.
    query.discardAfterEnd = isChecked(dialog, discardAtSearchEndRadio);
    return true;
}

const SettingsDialog behaviour{fill, accept, nullptr, control};

} // namespace

ULONG runRequestSearchDialog(HWND owner, SearchQuery& query)
{
    return runDialogOn(requestSearchDialog, settingsProcedure<behaviour>, owner, &query);
}
