#pragma once

#include "platform/pm/PmTypes.h"

class Configuration;
class FileListDef;

// 7002 "Konfiguration - Fileliste Editieren": every field of one catalogue
// entry and its two option bits; "Durchsuchen" fills the list file and the
// node address from a file chosen in the file dialog.
ULONG runFileListEditDialog(HWND owner, Configuration& config, FileListDef& list);
