/*
 * Edits the text, area mask and case switch of a search. It only stores them in the Configuration
 * on OK; running the search is left to others, who can tell from DID_OK that it was confirmed.
 */
#include "config/dialogs/SearchDialog.h"

#include "config/Configuration.h"
#include "config/dialogs/DialogControls.h"
#include "config/dialogs/SettingsDialog.h"
#include "resources/dialogs/DialogIds.h"

namespace {

void fill(HWND dialog, DialogParams& params)
{
    const Configuration& config = configurationOf(params);
    fillEntryField(dialog, searchTextField, config.searchText);
    fillEntryField(dialog, areaMaskField, config.areaMask);
    setCheck(dialog, caseSensitiveCheckBox, config.caseSensitiveSearch);
}

bool accept(HWND dialog, DialogParams& params)
{
    // The values stay in the configuration and fill the controls when the dialog is opened again.
    Configuration& config = configurationOf(params);
    takeEntryField(dialog, searchTextField, config.searchText);
    takeEntryField(dialog, areaMaskField, config.areaMask);
    config.caseSensitiveSearch = isChecked(dialog, caseSensitiveCheckBox);
    return true;
}

const SettingsDialog behaviour{fill, accept};

} // namespace

ULONG runSearchDialog(HWND owner, Configuration& config)
{
    return runConfigurationDialog(searchDialog, settingsProcedure<behaviour>, owner, config);
}
