#pragma once

#include "platform/pm/PmTypes.h"

class Configuration;

// The second half of removing a list from the catalogue: asks about every
// auto-request of the node (Yes/No, owned by `owner`) and deletes those the
// user agrees to; sets `modified` when one went. Returns the number deleted.
int removeAutoRequestsOfNode(Configuration& config, const char* nodeAddress, HWND owner);
