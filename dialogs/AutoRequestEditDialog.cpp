/*
 * Edits one auto-request entry in a modal dialog. fill copies the entry into the fields; accept
 * writes the fields back and returns false when a value is refused, which keeps the dialog open.
 * The fields go into the entry one after the other, so after a refusal it already holds the
 * earlier ones. The list dialog therefore passes a copy and deletes it unless the result is
 * DID_OK.
 */
#include "dialogs/AutoRequestEditDialog.h"

#include "config/AutoRequestDef.h"
#include "config/FieldWidths.h"
#include "config/RequestName.h"
#include "dialogs/DialogControls.h"
#include "dialogs/SettingsDialog.h"
#include "dialogs/ShowMessage.h"
#include "resources/dialogs/DialogIds.h"

#include <cstdlib>
#include <string>

namespace {

// The field takes ten characters; nine of them are read back, so the
// number always fits.
constexpr USHORT dayFieldLimit = 10;
// The largest value read is 999999999, below the int32_t limit of 2147483647; ten digits could
// exceed it.
constexpr size_t dayDigitsTaken = 9;

// An empty text passes, so an empty day field is stored as 0.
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
    fillEntryField(dialog, nodeAddressField, entry.nodeAddress, AutoRequestWidths::nodeAddress);
    fillEntryField(dialog, requestNameField, entry.requestName, AutoRequestWidths::requestName);
    fillEntryField(dialog, referenceFileField, entry.referenceFile, AutoRequestWidths::referenceFile);
    fillEntryField(dialog, dayDifferenceField, std::to_string(entry.dayDifference), dayFieldLimit);
}

bool accept(HWND dialog, DialogParams& params)
{
    AutoRequestDef& entry = *params.entryAs<AutoRequestDef>();
    entry.nodeAddress = entryFieldText(dialog, nodeAddressField);
    entry.requestName = entryFieldText(dialog, requestNameField);
    constexpr size_t nameWidth = AutoRequestWidths::requestName;
    // The name is stored before it is checked, since the message below shows it from the entry.
    // The reference file and the days are not read until it passes.
    const RequestNameProblem problem = requestNameProblem(entry.requestName.c_str(), nameWidth);
    if (problem != RequestNameProblem::None) {
        showRefusedName(dialog, entry.requestName.c_str(), problem, nameWidth);
        focusControl(dialog, requestNameField);
        return false;
    }
    entry.referenceFile = entryFieldText(dialog, referenceFileField);
    const std::string days = entryFieldText(dialog, dayDifferenceField).substr(0, dayDigitsTaken);
    if (!allDigits(days.c_str())) {
        focusControl(dialog, dayDifferenceField);
        return false;
    }
    entry.dayDifference = int32_t(std::strtol(days.c_str(), nullptr, 10));
    return true;
}

const SettingsDialog behaviour{fill, accept};

} // namespace

ULONG runAutoRequestEditDialog(HWND owner, Configuration& config, AutoRequestDef& entry)
{
    return runConfigurationDialog(autoRequestEditDialog, settingsProcedure<behaviour>, owner, config, &entry);
}
