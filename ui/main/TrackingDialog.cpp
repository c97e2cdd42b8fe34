/*
 * Runs the modal settings dialog for tracking requests: fill puts the current values into the
 * fields, and accept checks them and writes them back. Both reach the caller's TrackingSettings
 * through the dialog parameters, so that object must live until runTrackingDialog returns. Nothing
 * is written to it until the number of days has passed its check.
 */
#include "ui/main/TrackingDialog.h"

#include "dialogs/DialogControls.h"
#include "dialogs/SettingsDialog.h"
#include "dialogs/ShowMessage.h"
#include "requests/RequestTracking.h"
#include "resources/StringIds.h"
#include "resources/dialogs/DialogIds.h"

#include <string>

namespace {

constexpr USHORT daysFieldLimit = 6;
constexpr USHORT logFieldLimit = 255;
constexpr unsigned long mostDays = 36500;

TrackingSettings& settingsOf(const DialogParams& params)
{
    return *params.targetAs<TrackingSettings>();
}

void fill(HWND dialog, DialogParams& params)
{
    const TrackingSettings& settings = settingsOf(params);
    fillEntryField(dialog, arrivalDaysField, std::to_string(settings.arrivalDays).c_str(), daysFieldLimit);
    fillEntryField(dialog, mailerLogField, settings.mailerLog.c_str(), logFieldLimit);
}

// Digits alone, blanks around them allowed.
bool readDays(std::string text, uint32_t& days)
{
    const size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
    if (first == std::string::npos)
        return false;
    text = text.substr(first, last - first + 1);
    // These checks keep std::stoul from throwing: at least one digit is left, and five digits
    // always fit. The length counts leading zeros, so "00030" gives 30 but "000030" is refused.
    if (text.find_first_not_of("0123456789") != std::string::npos || text.size() > 5)
        return false;
    const unsigned long value = std::stoul(text);
    // Written even when the value is out of range; the caller may use it only after a true result.
    days = uint32_t(value);
    return value >= 1 && value <= mostDays;
}

bool accept(HWND dialog, DialogParams& params)
{
    TrackingSettings& settings = settingsOf(params);
    uint32_t days = 0;
    if (!readDays(entryFieldText(dialog, arrivalDaysField), days)) {
        showMessage(dialog, messageError, formatErrorTitle, badArrivalDaysText);
        focusControl(dialog, arrivalDaysField);
        return false;
    }
    std::string log = entryFieldText(dialog, mailerLogField);
    const size_t first = log.find_first_not_of(' '), last = log.find_last_not_of(' ');
    settings.arrivalDays = days;
    // Blanks inside the path stay, those around it go; a field of blanks alone gives the empty
    // string.
    settings.mailerLog = first == std::string::npos ? "" : log.substr(first, last - first + 1);
    return true;
}

const SettingsDialog behaviour{fill, accept};

} // namespace

ULONG runTrackingDialog(HWND owner, TrackingSettings& settings)
{
    return runDialogOn(trackingDialog, settingsProcedure<behaviour>, owner, &settings);
}
