/*
 * Edits the Files.bbs settings directly in the configuration. accept takes the texts first and
 * then the two numbers through takeNumber, which checks the range and moves the focus on a
 * refusal. The order matters, because the smallest description length follows from the prefix and
 * the indent read before it. `modified` is set once everything has passed.
 */
#include "dialogs/FilesBbsDialog.h"

#include "base/PathHelpers.h"
#include "config/Configuration.h"
#include "config/FieldWidths.h"
#include "dialogs/DialogControls.h"
#include "dialogs/SettingsDialog.h"
#include "resources/dialogs/DialogIds.h"

#include <string>

namespace {

constexpr USHORT numberFieldLimit = 80;
// The upper bounds are the largest values of uint8_t and uint16_t, so the casts in accept lose
// nothing.
constexpr long largestIndent = 255;
constexpr long largestDescriptionLength = 65535;

void fill(HWND dialog, DialogParams& params)
{
    const Configuration& config = configurationOf(params);
    fillEntryField(dialog, filesBbsNameField, config.filesBbsName, ConfigurationWidths::filesBbsName);
    fillEntryField(dialog, secureInboundField, config.secureInboundPath, ConfigurationWidths::secureInboundPath);
    fillEntryField(dialog, unsecureInboundField, config.unsecureInboundPath, ConfigurationWidths::unsecureInboundPath);
    fillEntryField(dialog, filesBbsPrefixField, config.filesBbsPrefix, ConfigurationWidths::filesBbsPrefix);
    fillEntryField(dialog, filesBbsIndentField, std::to_string(config.filesBbsIndent), numberFieldLimit);
    fillEntryField(dialog, descriptionLengthField, std::to_string(config.filesBbsDescriptionLength), numberFieldLimit);
}

// A number as the dialog takes it: blanks and a sign may precede the
// digits, nothing may follow them, an empty field is 0.
bool readBoundedNumber(const char* text, long lowest, long highest, long& value)
{
    // Blanks alone lead to the terminator and count as an empty field; a sign with nothing behind
    // it fails the digit test below.
    while (*text == ' ')
        ++text;
    bool negative = *text == '-';
    if (*text == '+' || *text == '-')
        ++text;
    else if (*text == '\0') {
        value = 0;
        // The range holds for the empty field too: where the lowest value is 12, it is refused.
        return lowest <= 0 && 0 <= highest;
    }
    if (*text < '0' || *text > '9')
        return false;
    long number = 0;
    // Digits are no longer added once the number is above highest + 1, which prevents an overflow
    // while the rest of the text is still checked. With highest 255, "99999" gives 9, 99 and 999
    // and stays there, still too large to pass.
    for (; *text >= '0' && *text <= '9'; ++text)
        if (number <= highest + 1L)
            number = number * 10 + (*text - '0');
    if (*text != '\0')
        return false;
    value = negative ? -number : number;
    return lowest <= value && value <= highest;
}

// The number in a field, or the focus on it when it is refused.
bool takeNumber(HWND dialog, USHORT id, long lowest, long highest, long& value)
{
    if (readBoundedNumber(entryFieldText(dialog, id).c_str(), lowest, highest, value))
        return true;
    focusControl(dialog, id);
    return false;
}

bool accept(HWND dialog, DialogParams& params)
{
    Configuration& config = configurationOf(params);
    config.filesBbsName = entryFieldText(dialog, filesBbsNameField);
    config.secureInboundPath = entryFieldText(dialog, secureInboundField);
    config.unsecureInboundPath = entryFieldText(dialog, unsecureInboundField);
    config.filesBbsPrefix = entryFieldText(dialog, filesBbsPrefixField);
    long indent, length;
    if (!takeNumber(dialog, filesBbsIndentField, 0, largestIndent, indent))
        return false;
    config.filesBbsIndent = uint8_t(indent);
    // The continuation lines' prefix and indent must leave room.
    long shortest = long(config.filesBbsPrefix.size()) + indent;
    // A prefix of 2 characters and an indent of 10 make 12 the shortest length: 12 passes, 11 is
    // refused.
    if (!takeNumber(dialog, descriptionLengthField, shortest, largestDescriptionLength, length))
        return false;
    config.filesBbsDescriptionLength = uint16_t(length);
    config.secureInboundPath = withTrailingSeparator(config.secureInboundPath.c_str());
    config.unsecureInboundPath = withTrailingSeparator(config.unsecureInboundPath.c_str());
    config.modified = 1;
    return true;
}

const SettingsDialog behaviour{fill, accept};

} // namespace

ULONG runFilesBbsDialog(HWND owner, Configuration& config)
{
    return runConfigurationDialog(filesBbsDialog, settingsProcedure<behaviour>, owner, config);
}
