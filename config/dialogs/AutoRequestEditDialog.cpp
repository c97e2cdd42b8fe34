#include "config/dialogs/AutoRequestEditDialog.h"

#include "config/AutoRequestDef.h"
#include "config/dialogs/DialogControls.h"
#include "config/dialogs/SettingsDialog.h"
#include "config/RequestName.h"
#include "config/ShowMessage.h"
#include "resources/dialogs/DialogIds.h"

#include <cstdlib>
#include <string>

namespace {

// The field takes ten characters; nine of them are read back, so the
// number always fits.
constexpr USHORT dayFieldLimit = 10;
// Nine digits reach at most 999999999, below the int32_t limit of 2147483647; a tenth could exceed
// it.
constexpr size_t dayDigitsTaken = 9;

// An empty text passes too, and strtol then gives 0 days. A minus sign fails.
bool allDigits(const char* text)
{
    for (; *text; ++text)
        if (*text < '0' || *text > '9')
            return false;
    return true;
}

void fill(HWND dialog, DialogParams& params)
{
    const AutoRequestDef& entry = *params.entryAs<AutoRequestDef>();
    fillEntryField(dialog, nodeAddressField, entry.nodeAddress);
    fillEntryField(dialog, requestNameField, entry.requestName);
    fillEntryField(dialog, referenceFileField, entry.referenceFile);
    fillEntryField(dialog, dayDifferenceField, std::to_string(entry.dayDifference).c_str(), dayFieldLimit);
}

bool accept(HWND dialog, DialogParams& params)
{
    AutoRequestDef& entry = *params.entryAs<AutoRequestDef>();
    takeEntryField(dialog, nodeAddressField, entry.nodeAddress);
    takeEntryField(dialog, requestNameField, entry.requestName);
    const RequestNameProblem problem = requestNameProblem(entry.requestName, sizeof entry.requestName - 1);
    if (problem != RequestNameProblem::None) {
        showRefusedName(dialog, entry.requestName, problem, sizeof entry.requestName - 1);
        focusControl(dialog, requestNameField);
        return false;
    }
    takeEntryField(dialog, referenceFileField, entry.referenceFile);
    char days[dayDigitsTaken + 1] = "";
    takeEntryField(dialog, dayDifferenceField, days);
    if (!allDigits(days)) {
        focusControl(dialog, dayDifferenceField);
        return false;
    }
    entry.dayDifference = int32_t(std::strtol(days, nullptr, 10));
    return true;
}

// Must stay at namespace scope: a template argument of this kind needs static storage.
const SettingsDialog behaviour{fill, accept};

} // namespace

ULONG runAutoRequestEditDialog(HWND owner, Configuration& config, AutoRequestDef& entry)
{
    return runConfigurationDialog(autoRequestEditDialog, settingsProcedure<behaviour>, owner, config, &entry);
}
