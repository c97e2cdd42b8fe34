#include "platform/pm/AccelTable.h"
#include "resources/CommandIds.h"
#include "resources/accelerators/AccelTableIds.h"
#include "resources/accelerators/AccelTables.h"

// Accelerator table 5000 of the main window: Enter, + and - are
// characters, Alt+x and Alt+X characters with Alt, Space and the function
// keys virtual keys. F12 has no entry: the other windows use it to come back
// here.
void registerMainAccelTable()
{
    registerAccelTable(mainAccelTable, {{AF_VIRTUALKEY, functionKey(3), loadListCommand},
                                        {AF_CHAR | AF_ALT, 'x', exitCommand},
                                        {AF_CHAR | AF_ALT, 'X', exitCommand},
                                        {AF_VIRTUALKEY, functionKey(4), manualRequestCommand},
                                        {AF_VIRTUALKEY, functionKey(5), runAutoRequestsCommand},
                                        {AF_VIRTUALKEY, functionKey(6), autoRequestFromListCommand},
                                        {AF_CHAR, '\r', openListCommand},
                                        {AF_VIRTUALKEY, VK_SPACE, toggleMarkCommand},
                                        {AF_CHAR, '+', markAllCommand},
                                        {AF_CHAR, '-', unmarkAllCommand},
                                        {AF_VIRTUALKEY, functionKey(7), searchCommand},
                                        {AF_VIRTUALKEY | AF_CONTROL, functionKey(7), searchRequestsCommand},
                                        {AF_VIRTUALKEY, functionKey(11), showRequestWindowCommand},
                                        {AF_CHAR | AF_CONTROL, 'r', showHistoryWindowCommand},
                                        {AF_CHAR | AF_CONTROL, 'R', showHistoryWindowCommand},
                                        {AF_VIRTUALKEY, functionKey(9), cascadeWindowsCommand},
                                        {AF_VIRTUALKEY, functionKey(10), tileWindowsCommand}});
}
