/*
 * Binds the keys of the request window to commands by handing one list of entries to
 * registerAccelTable. An entry holds flags, a key and a command id, and the flags tell whether the
 * key is matched as a virtual key or as a character. The same command ids stand in the request
 * menu, so a key and its menu item lead to one command.
 */
#include "platform/pm/AccelTable.h"
#include "resources/CommandIds.h"
#include "resources/accelerators/AccelTableIds.h"
#include "resources/accelerators/AccelTables.h"

// Accelerator table 5003 of the request window: Space is the virtual key,
// + and - are characters, Alt+x and Alt+X characters with Alt.
void registerRequestAccelTable()
{
    // F2 stands twice and is told apart by AF_SHIFT, Insert and Delete by AF_CONTROL: plain they
    // act on one request, with Ctrl on the marked ones. A character entry matches one case, so
    // Alt+X and Ctrl+R need a small and a capital letter each. A changed key must be changed in
    // the text of the request menu too, which only shows it.
    registerAccelTable(requestAccelTable, {{AF_VIRTUALKEY, functionKey(2), saveListCommand},
                                           {AF_VIRTUALKEY | AF_SHIFT, functionKey(2), saveMarkedAsRequestListCommand},
                                           {AF_VIRTUALKEY, functionKey(3), loadRequestListCommand},
                                           {AF_CHAR | AF_ALT, 'x', exitCommand},
                                           {AF_CHAR | AF_ALT, 'X', exitCommand},
                                           {AF_VIRTUALKEY, VK_INSERT, writeRequestCommand},
                                           {AF_VIRTUALKEY, VK_DELETE, discardRequestCommand},
                                           {AF_VIRTUALKEY | AF_CONTROL, VK_INSERT, writeMarkedRequestsCommand},
                                           {AF_VIRTUALKEY | AF_CONTROL, VK_DELETE, discardMarkedRequestsCommand},
                                           {AF_VIRTUALKEY, VK_SPACE, toggleMarkCommand},
                                           {AF_CHAR, '+', markAllCommand},
                                           {AF_CHAR, '-', unmarkAllCommand},
                                           {AF_VIRTUALKEY, functionKey(11), jumpToSourceCommand},
                                           {AF_VIRTUALKEY, functionKey(12), showMainWindowCommand},
                                           {AF_CHAR | AF_CONTROL, 'r', showHistoryWindowCommand},
                                           {AF_CHAR | AF_CONTROL, 'R', showHistoryWindowCommand},
                                           {AF_VIRTUALKEY, functionKey(9), cascadeWindowsCommand},
                                           {AF_VIRTUALKEY, functionKey(10), tileWindowsCommand}});
}
