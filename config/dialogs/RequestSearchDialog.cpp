/*
 * Edits how pending requests are searched for and when found ones are discarded. The discard check
 * box governs two radio buttons, which are enabled or disabled once on opening and again at each
 * click on it. OK copies the states into the Configuration.
 */
#include "config/dialogs/RequestSearchDialog.h"

#include "config/Configuration.h"
#include "config/dialogs/DialogControls.h"
#include "config/dialogs/SettingsDialog.h"
#include "platform/pm/Controls.h"
#include "platform/pm/Dialog.h"
#include "resources/dialogs/DialogIds.h"

namespace {

// When to discard matters only while found requests are discarded.
void enableDiscardTiming(HWND dialog)
{
    // Reads the control and not the configuration, so it follows clicks not yet confirmed by OK.
    bool discarding = isChecked(dialog, discardFoundCheckBox);
    WinEnableControl(dialog, discardAtFirstMatchRadio, discarding);
    WinEnableControl(dialog, discardAtSearchEndRadio, discarding);
}

void fill(HWND dialog, DialogParams& params)
{
    const Configuration& config = configurationOf(params);
    setCheck(dialog, ignoreExtensionCheckBox, config.ignoreExtension);
    setCheck(dialog, discardFoundCheckBox, config.discardFoundRequests);
    // The two buttons get opposite states from one setting, so one of them starts checked.
    setCheck(dialog, discardAtFirstMatchRadio, !config.discardAfterSearchEnd);
    setCheck(dialog, discardAtSearchEndRadio, config.discardAfterSearchEnd);
    // Has to follow the setting of the check box, whose state it reads.
    enableDiscardTiming(dialog);
}

void control(HWND dialog, DialogParams&, USHORT id, USHORT code)
{
    if (id == discardFoundCheckBox && code == BN_CLICKED)
        enableDiscardTiming(dialog);
}

bool accept(HWND dialog, DialogParams& params)
{
    Configuration& config = configurationOf(params);
    config.ignoreExtension = isChecked(dialog, ignoreExtensionCheckBox);
    config.discardFoundRequests = isChecked(dialog, discardFoundCheckBox);
    // One button is enough to tell the two timings apart. It is read even while disabled, so the
    // timing survives when discarding is switched off.
    config.discardAfterSearchEnd = isChecked(dialog, discardAtSearchEndRadio);
    return true;
}

// The null pointer is the unused command handler; buttons other than OK and Cancel do nothing.
const SettingsDialog behaviour{fill, accept, nullptr, control};

} // namespace

ULONG runRequestSearchDialog(HWND owner, Configuration& config)
{
    return runConfigurationDialog(requestSearchDialog, settingsProcedure<behaviour>, owner, config);
}
