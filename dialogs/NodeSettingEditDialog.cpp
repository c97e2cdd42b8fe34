/*
 * Edits one node entry in place: fill shows it, and accept checks the typed values and writes them
 * back. The entry travels as the `entry` pointer of the DialogParams, so the caller's object
 * changes only on an accepted OK.
 */
#include "dialogs/NodeSettingEditDialog.h"

#include "config/FieldWidths.h"
#include "config/NodeSetting.h"
#include "dialogs/DialogControls.h"
#include "dialogs/SettingsDialog.h"
#include "dialogs/ShowMessage.h"
#include "fido/FidoAddress.h"
#include "resources/StringIds.h"
#include "resources/dialogs/DialogIds.h"

#include <string>
#include <utility>

namespace {

bool isNodeAddress(const char* text)
{
    FidoAddress address(text);
    // Evaluated from left to right: parse runs only when `text` is set, and namesNode is asked
    // only after parse has returned non-zero.
    return address.text && address.parse() != 0 && address.namesNode();
}

void fill(HWND dialog, DialogParams& params)
{
    const NodeSetting& entry = *params.entryAs<NodeSetting>();
    fillEntryField(dialog, nodeAddressField, entry.nodeAddress, NodeSettingWidths::nodeAddress);
    fillEntryField(dialog, requestPasswordField, entry.password, NodeSettingWidths::password);
    setCheck(dialog, updateRequestsCheckBox, entry.updateRequests);
}

bool accept(HWND dialog, DialogParams& params)
{
    NodeSetting& entry = *params.entryAs<NodeSetting>();
    // Both texts go into locals and pass their checks before the entry is touched, so a refusal
    // leaves all of it unchanged.
    std::string address = entryFieldText(dialog, nodeAddressField);
    std::string password = entryFieldText(dialog, requestPasswordField);
    if (!isNodeAddress(address.c_str())) {
        showMessage(dialog, messageError, addressErrorTitle, badNodeAddressText, address.c_str());
        focusControl(dialog, nodeAddressField);
        return false;
    }
    // An empty password skips the format check and is stored as it is.
    if (!password.empty() && !isRequestPassword(password.c_str())) {
        showMessage(dialog, messageError, formatErrorTitle, badPasswordText);
        focusControl(dialog, requestPasswordField);
        return false;
    }
    entry.nodeAddress = std::move(address);
    entry.password = std::move(password);
    entry.updateRequests = isChecked(dialog, updateRequestsCheckBox);
    return true;
}

const SettingsDialog behaviour{fill, accept};

} // namespace

ULONG runNodeSettingEditDialog(HWND owner, Configuration& config, NodeSetting& entry)
{
    return runConfigurationDialog(nodeSettingEditDialog, settingsProcedure<behaviour>, owner, config, &entry);
}
