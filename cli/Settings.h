#pragma once

#include <string>

class Configuration;

// The configuration a command works on, read as zarvo2 reads it at its
// start (the configuration file, then the node settings beside it). Unlike
// the windowed program, which goes on with the defaults, a command does not
// run on a configuration it could not read: a script that names the wrong
// file must learn it. False after the message on standard error.
bool loadSettings(const std::string& path, Configuration& config);
