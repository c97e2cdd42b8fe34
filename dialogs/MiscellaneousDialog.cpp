/*
 * Moves a group of configuration values into a dialog's controls and back. One table pairs check
 * boxes with members of Configuration, and fill and accept both loop over it, so a switch added
 * there is shown and stored without further code. The two text fields are handled one by one.
 * settingsDialogProcedure reaches both functions through `behaviour`.
 */
#include "dialogs/MiscellaneousDialog.h"

#include "config/Configuration.h"
#include "config/FieldWidths.h"
#include "dialogs/DialogControls.h"
#include "dialogs/SettingsDialog.h"
#include "resources/dialogs/DialogIds.h"

namespace {

// The check boxes and the switches they show.
constexpr struct {
    USHORT checkBox;
    // A pointer to member rather than an address, so the constant table works with whichever
    // Configuration the dialog was opened on.
    uint16_t Configuration::*setting;
} switches[] = {
    {useRescanSemaphoreCheckBox, &Configuration::useRescanSemaphore},
    {useBusyFlagsCheckBox, &Configuration::useBusyFlags},
    {scrollTrackingCheckBox, &Configuration::scrollTracking},
    {scanSearchResultsCheckBox, &Configuration::scanSearchResults},
    {activationOnlyCheckBox, &Configuration::activationOnly},
};

void fill(HWND dialog, DialogParams& params)
{
    const Configuration& config = configurationOf(params);
    for (const auto& item : switches)
        setCheck(dialog, item.checkBox, config.*item.setting);
    fillEntryField(dialog, rescanSemaphorePathField, config.rescanSemaphorePath, ConfigurationWidths::rescanSemaphorePath);
    fillEntryField(dialog, busyFlagExtensionField, config.busyFlagExtension, ConfigurationWidths::busyFlagExtension);
}

bool accept(HWND dialog, DialogParams& params)
{
    Configuration& config = configurationOf(params);
    for (const auto& item : switches)
        config.*item.setting = isChecked(dialog, item.checkBox);
    config.rescanSemaphorePath = entryFieldText(dialog, rescanSemaphorePathField);
    config.busyFlagExtension = entryFieldText(dialog, busyFlagExtensionField);
    config.modified = 1;
    // No value is refused here, so OK always closes the dialog.
    return true;
}

const SettingsDialog behaviour{fill, accept};

} // namespace

ULONG runMiscellaneousDialog(HWND owner, Configuration& config)
{
    return runConfigurationDialog(miscellaneousDialog, settingsProcedure<behaviour>, owner, config);
}
