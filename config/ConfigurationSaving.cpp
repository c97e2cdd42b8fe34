#include "config/ConfigurationSaving.h"

#include "config/Configuration.h"
#include "config/ConfigurationFile.h"
#include "config/ShowMessage.h"
#include "resources/StringIds.h"

bool saveConfigurationAsked(Configuration& config, const char* path, HWND owner)
{
    SaveOutcome outcome = saveConfigurationIfUnchanged(config, path);
    if (outcome == SaveOutcome::ChangedOnDisk) {
        if (showMessage(owner, messageYesNoQuery, configurationChangedTitle, configurationReplacedText, path) != MBID_YES)
            return false;
        outcome = saveConfiguration(config, path) ? SaveOutcome::Saved : SaveOutcome::Failed;
    }
    if (outcome == SaveOutcome::Saved) {
        config.modified = 0;
        return true;
    }
    showMessage(owner, messageError, fileErrorTitle, configurationSaveErrorText);
    return false;
}
