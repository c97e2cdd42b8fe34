/*
 * Shows the text, area mask and case switch of a SearchQuery and writes them back on OK. The query
 * is the dialog's `target`, so it is already filled when the dialog opens and keeps its values on
 * Cancel.
 */
#include "dialogs/SearchDialog.h"

#include "config/SearchQuery.h"
#include "dialogs/DialogControls.h"
#include "dialogs/SettingsDialog.h"
#include "resources/dialogs/DialogIds.h"

namespace {

void fill(HWND dialog, DialogParams& params)
{
    const SearchQuery& query = *params.targetAs<SearchQuery>();
    fillEntryField(dialog, searchTextField, query.text.c_str(), SearchQuery::textCapacity);
    fillEntryField(dialog, areaMaskField, query.areaMask.c_str(), SearchQuery::textCapacity);
    setCheck(dialog, caseSensitiveCheckBox, query.caseSensitive);
}

bool accept(HWND dialog, DialogParams& params)
{
    SearchQuery& query = *params.targetAs<SearchQuery>();
    query.text = entryFieldText(dialog, searchTextField);
    query.areaMask = entryFieldText(dialog, areaMaskField);
    query.caseSensitive = isChecked(dialog, caseSensitiveCheckBox);
    // Empty texts are accepted as well; nothing typed here keeps the dialog open.
    return true;
}

const SettingsDialog behaviour{fill, accept};

} // namespace

ULONG runSearchDialog(HWND owner, SearchQuery& query)
{
    return runDialogOn(searchDialog, settingsProcedure<behaviour>, owner, &query);
}
