/*
 * Saves the configuration, asking through question boxes of the owner, and hands the outcome to
 * showFailure.
 */
#include "ui/ConfigurationBoxes.h"

#include "config/ConfigurationSaving.h"
#include "dialogs/ShowMessage.h"

void saveConfigurationWithBoxes(Configuration& config, const char* path, HWND owner)
{
    QuestionBoxes questions(owner);
    showFailure(owner, saveConfigurationAsked(config, path, questions));
}
