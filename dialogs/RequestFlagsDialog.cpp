/*
 * Translates between configuration values and two groups of buttons: a bit mask shown as check
 * boxes, and a number shown as radio buttons. Each group has a table that fill and accept both
 * walk, so showing and storing cannot disagree about which control stands for which value.
 */
#include "dialogs/RequestFlagsDialog.h"

#include "config/Configuration.h"
#include "dialogs/DialogControls.h"
#include "dialogs/SettingsDialog.h"
#include "resources/dialogs/DialogIds.h"

#include <iterator>

namespace {

constexpr struct {
    USHORT checkBox;
    uint32_t bit;
} attributes[] = {
    {killFlagCheckBox, Configuration::Kill}, {kfsFlagCheckBox, Configuration::Kfs},
    {immFlagCheckBox, Configuration::Imm},   {dirFlagCheckBox, Configuration::Dir},
    {holdFlagCheckBox, Configuration::Hold}, {crashFlagCheckBox, Configuration::Crash},
};

// The radio buttons of the flow file kinds 1 to 4, in order.
constexpr USHORT flowRadios[] = {crashFlowRadio, directFlowRadio, holdFlowRadio, normalFlowRadio};

void fill(HWND dialog, DialogParams& params)
{
    const Configuration& config = configurationOf(params);
    for (const auto& item : attributes)
        setCheck(dialog, item.checkBox, config.netmailAttributes & item.bit);
    // Kinds count from 1 and the array from 0: kind 3 checks flowRadios[2], the hold button. A
    // stored kind outside 1 to 4 leaves them all unchecked.
    for (uint16_t kind = 1; kind <= std::size(flowRadios); ++kind)
        setCheck(dialog, flowRadios[kind - 1], kind == config.flowFileKind);
}

bool accept(HWND dialog, DialogParams& params)
{
    Configuration& config = configurationOf(params);
    // Starting from zero is what lets an unchecked box clear its bit, as the loop only adds bits.
    config.netmailAttributes = 0;
    for (const auto& item : attributes)
        if (isChecked(dialog, item.checkBox))
            config.netmailAttributes |= item.bit;
    // With no radio button checked, flowFileKind keeps its earlier value.
    for (uint16_t kind = 1; kind <= std::size(flowRadios); ++kind)
        if (isChecked(dialog, flowRadios[kind - 1]))
            config.flowFileKind = kind;
    config.modified = 1;
    return true;
}

const SettingsDialog behaviour{fill, accept};

} // namespace

ULONG runRequestFlagsDialog(HWND owner, Configuration& config)
{
    return runConfigurationDialog(requestFlagsDialog, settingsProcedure<behaviour>, owner, config);
}
