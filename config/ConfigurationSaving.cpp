/*
 * Saves at the user's request, asking first when the file on disk is no longer the one last read
 * or written here.
 */
#include "config/ConfigurationSaving.h"

#include "config/Configuration.h"
#include "config/ConfigurationFile.h"
#include "config/MessageText.h"
#include "resources/StringIds.h"

Failure saveConfigurationAsked(Configuration& config, const char* path, UserQuestions& questions)
{
    SaveOutcome outcome = saveConfigurationIfUnchanged(config, path);
    if (outcome == SaveOutcome::ChangedOnDisk) {
        if (!questions.agrees({configurationChangedTitle, formatMessage(configurationReplacedText, path)}))
            return {};
        // The user has agreed, so this save skips the fingerprint comparison.
        outcome = saveConfiguration(config, path) ? SaveOutcome::Saved : SaveOutcome::Failed;
    }
    if (outcome != SaveOutcome::Saved)
        return {fileErrorTitle, configurationSaveErrorText};
    // Reached only after a successful save; a refusal or failure leaves `modified` set.
    config.modified = 0;
    return {};
}
