#pragma once

#include "platform/pm/PmTypes.h"

class Configuration;
class NodeSetting;

// 7201 "Node editieren": the node's address, its request password (shown
// as '*' only) and whether it answers update requests. An address that
// names no node, or a password a request line cannot carry, keeps the
// dialog open with a box and the focus on the field.
ULONG runNodeSettingEditDialog(HWND owner, Configuration& config, NodeSetting& entry);
