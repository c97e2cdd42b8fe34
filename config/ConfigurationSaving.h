#pragma once

#include "base/Failure.h"
#include "base/UserQuestions.h"

class Configuration;

// A save the user asked for (the menu command, or OK at the question when
// the program ends): when another program has changed the file since it
// was read or saved here, `questions` is asked before it is replaced.
// Clears `modified` after a save. The failure of a save that failed; none
// when it was saved or the other program's file was kept.
Failure saveConfigurationAsked(Configuration& config, const char* path, UserQuestions& questions);
