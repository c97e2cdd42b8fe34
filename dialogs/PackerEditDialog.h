#pragma once

#include "platform/pm/PmTypes.h"

class Configuration;
class PackerDef;

// 7005 "Konfiguration - Packer Editieren": the program and the options of
// one archiver, the only parts of it the user may change.
ULONG runPackerEditDialog(HWND owner, Configuration& config, PackerDef& packer);
