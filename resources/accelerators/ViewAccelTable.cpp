/*
 * Binds the keys of a file list view to commands with one call of registerAccelTable. Several
 * commands, such as writing and discarding a request, have the same ids and keys as in the request
 * window, while F11 differs: here it shows the request window, there it jumps from a request to
 * its source. Searches pair a plain function key with its Shift form, which repeats the search.
 */
#include "platform/pm/AccelTable.h"
#include "resources/CommandIds.h"
#include "resources/accelerators/AccelTableIds.h"
#include "resources/accelerators/AccelTables.h"

// Accelerator table 5002 of a file list view: the letters and Enter are
// characters, the function keys, Insert and Delete virtual keys. Most
// terminals send Ctrl+M as Enter, so the descriptions of the requested
// lines are saved with Ctrl+D, and with Ctrl+M where the terminal tells it
// apart (the kitty keyboard protocol, xterm's modifyOtherKeys).
void registerViewAccelTable()
{
    // Character entries distinguish case, so each letter is listed twice; with one of the two left
    // out, the key would fail under Shift or Caps Lock. B, E and C carry no modifier, so merely
    // typing the letter runs the block command. Enter is matched as the character '\r', with no
    // AF_CONTROL, and so stays apart from the entries for Ctrl+M. Ctrl+D and Ctrl+M lead to the
    // same command, four entries in all; a change to that command must touch all four.
    registerAccelTable(viewAccelTable, {{AF_VIRTUALKEY, functionKey(2), saveListCommand},
                                        {AF_CHAR | AF_ALT, 'x', exitCommand},
                                        {AF_CHAR | AF_ALT, 'X', exitCommand},
                                        {AF_VIRTUALKEY, functionKey(4), manualRequestCommand},
                                        {AF_CHAR, '\r', markRequestCommand},
                                        {AF_VIRTUALKEY, VK_DELETE, discardRequestCommand},
                                        {AF_VIRTUALKEY, VK_INSERT, writeRequestCommand},
                                        {AF_CHAR | AF_CONTROL, 'f', saveDescriptionCommand},
                                        {AF_CHAR | AF_CONTROL, 'F', saveDescriptionCommand},
                                        {AF_CHAR | AF_CONTROL, 'd', saveMarkedDescriptionsCommand},
                                        {AF_CHAR | AF_CONTROL, 'D', saveMarkedDescriptionsCommand},
                                        {AF_CHAR | AF_CONTROL, 'm', saveMarkedDescriptionsCommand},
                                        {AF_CHAR | AF_CONTROL, 'M', saveMarkedDescriptionsCommand},
                                        {AF_CHAR, 'b', blockBeginCommand},
                                        {AF_CHAR, 'B', blockBeginCommand},
                                        {AF_CHAR, 'e', blockEndCommand},
                                        {AF_CHAR, 'E', blockEndCommand},
                                        {AF_CHAR, 'c', copyBlockCommand},
                                        {AF_CHAR, 'C', copyBlockCommand},
                                        {AF_VIRTUALKEY, functionKey(7), searchCommand},
                                        {AF_VIRTUALKEY | AF_SHIFT, functionKey(7), repeatSearchCommand},
                                        {AF_VIRTUALKEY, functionKey(8), areaSearchCommand},
                                        {AF_VIRTUALKEY | AF_SHIFT, functionKey(8), repeatAreaSearchCommand},
                                        {AF_VIRTUALKEY, functionKey(12), showMainWindowCommand},
                                        {AF_VIRTUALKEY, functionKey(11), showRequestWindowCommand},
                                        {AF_CHAR | AF_CONTROL, 'r', showHistoryWindowCommand},
                                        {AF_CHAR | AF_CONTROL, 'R', showHistoryWindowCommand},
                                        {AF_VIRTUALKEY, functionKey(9), cascadeWindowsCommand},
                                        {AF_VIRTUALKEY, functionKey(10), tileWindowsCommand}});
}
