/*
 * Binds the history window's keys to commands by registering one table under the window's
 * accelerator id. A key press becomes a command number, so the window can handle it like the same
 * choice from a menu.
 */
#include "platform/pm/AccelTable.h"
#include "resources/CommandIds.h"
#include "resources/accelerators/AccelTableIds.h"
#include "resources/accelerators/AccelTables.h"

// Accelerator table 5006 of the history window: Enter, + and - are
// characters, Alt+x and Alt+X characters with Alt, Space, Insert, Delete
// and the function keys virtual keys.
void registerHistoryAccelTable()
{
    // Character entries compare the character typed, so x and X each need a line for Alt+X to work
    // with Shift or Caps Lock. Delete appears twice, and AF_CONTROL alone separates removing one
    // entry from removing the marked ones. functionKey(11) yields VK_F1 + 10, which is VK_F11.
    registerAccelTable(historyAccelTable, {{AF_CHAR | AF_ALT, 'x', exitCommand},
                                           {AF_CHAR | AF_ALT, 'X', exitCommand},
                                           {AF_CHAR, '\r', showHistoryLineCommand},
                                           {AF_VIRTUALKEY, VK_INSERT, requestAgainCommand},
                                           {AF_VIRTUALKEY, VK_DELETE, removeHistoryEntryCommand},
                                           {AF_VIRTUALKEY | AF_CONTROL, VK_DELETE, removeMarkedHistoryCommand},
                                           {AF_VIRTUALKEY, VK_SPACE, toggleMarkCommand},
                                           {AF_CHAR, '+', markAllCommand},
                                           {AF_CHAR, '-', unmarkAllCommand},
                                           {AF_VIRTUALKEY, functionKey(11), showRequestWindowCommand},
                                           {AF_VIRTUALKEY, functionKey(12), showMainWindowCommand},
                                           {AF_VIRTUALKEY, functionKey(9), cascadeWindowsCommand},
                                           {AF_VIRTUALKEY, functionKey(10), tileWindowsCommand}});
}
