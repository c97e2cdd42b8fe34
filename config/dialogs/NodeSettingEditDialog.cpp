#include "config/dialogs/NodeSettingEditDialog.h"

#include "base/TextField.h"
#include "config/NodeSetting.h"
#include "config/ShowMessage.h"
#include "config/dialogs/DialogControls.h"
#include "config/dialogs/SettingsDialog.h"
#include "fido/FidoAddress.h"
#include "resources/StringIds.h"
#include "resources/dialogs/DialogIds.h"

namespace {

bool isNodeAddress(const char* text)
{
    FidoAddress address(text);
    return address.text && address.parse() != 0 && address.namesNode();
}

void fill(HWND dialog, DialogParams& params)
{
    const NodeSetting& entry = *params.entryAs<NodeSetting>();
    fillEntryField(dialog, nodeAddressField, entry.nodeAddress);
    fillEntryField(dialog, requestPasswordField, entry.password);
    setCheck(dialog, updateRequestsCheckBox, entry.updateRequests);
}

bool accept(HWND dialog, DialogParams& params)
{
    NodeSetting& entry = *params.entryAs<NodeSetting>();
    char address[sizeof entry.nodeAddress];
    char password[sizeof entry.password];
    takeEntryField(dialog, nodeAddressField, address);
    takeEntryField(dialog, requestPasswordField, password);
    if (!isNodeAddress(address)) {
        showMessage(dialog, messageError, addressErrorTitle, badNodeAddressText, address);
        focusControl(dialog, nodeAddressField);
        return false;
    }
    if (*password && !isRequestPassword(password)) {
        showMessage(dialog, messageError, formatErrorTitle, badPasswordText);
        focusControl(dialog, requestPasswordField);
        return false;
    }
    copyField(entry.nodeAddress, address);
    copyField(entry.password, password);
    entry.updateRequests = isChecked(dialog, updateRequestsCheckBox);
    return true;
}

const SettingsDialog behaviour{fill, accept};

} // namespace

ULONG runNodeSettingEditDialog(HWND owner, Configuration& config, NodeSetting& entry)
{
    return runConfigurationDialog(nodeSettingEditDialog, settingsProcedure<behaviour>, owner, config, &entry);
}
