/*
 * Describes the menu bar of the main window and the pop-up menu of a catalogue row, and registers
 * the two separately. Both are trees under a nameless root item: the bar has submenus as its
 * children, the pop-up has its commands there directly. A choice is identified by its command id,
 * so texts and order can change without touching the code that handles it, whereas the submenu ids
 * are what windows use to find a submenu.
 */
#include "platform/pm/MenuTemplate.h"
#include "resources/CommandIds.h"
#include "resources/menus/MenuIds.h"
#include "resources/menus/Menus.h"

// Menu 5000 of the main window and its pop-up menu 5005 on a catalogue
// row. The views add one item each at the end of "~Fenster".
void registerMainMenus()
{
    // A tilde marks the letter that selects an item, and the text after \t names the key, which
    // the accelerator table has to bind. The configuration items name no key and are reached
    // through the menu alone. The same key can mean something else in another window: F3 loads a
    // list here and a request list in the request window. The last separator sets off the items
    // that the views add, so new fixed items belong above it.
    registerMenuTemplate(
        mainMenu,
        MenuTemplate{
            0, MIS_TEXT, 0, "",
            {submenu(fileSubmenu, "~Datei",
                     {menuItem(loadListCommand, "~Liste laden...\tF3"), menuSeparator(),
                      menuItem(exitCommand, "Zarvo/2 beenden\tALT+X")}),
             submenu(listSubmenu, "~Liste",
                     {menuItem(manualRequestCommand, "Manueller ~Request\tF4"),
                      menuItem(runAutoRequestsCommand, "~Auto-Request\tF5"),
                      menuItem(autoRequestFromListCommand, "~Fileliste zum Auto-Request\tF6"),
                      menuItem(openListCommand, "Liste an~sehen\tENTER"),
                      menuItem(toggleMarkCommand, "Liste ma~rkieren/demarkieren\tLEERTASTE"),
                      menuItem(markAllCommand, "Alles ~markieren\t+"),
                      menuItem(unmarkAllCommand, "Alles ~demarkieren\t-")}),
             submenu(configurationSubmenu, "~Konfiguration",
                     {menuItem(configurePathsCommand, "Pf~ade"), menuItem(configureFileListsCommand, "~Filelisten"),
                      menuItem(configureUserCommand, "~Benutzer"), menuItem(configurePackersCommand, "~Packer"),
                      menuItem(configureAutoRequestsCommand, "Auto~-Requests"),
                      menuItem(configureFontCommand, "F~ont"),
                      menuItem(configureRequestFlagsCommand, "Request F~lags"),
                      menuItem(configureFilesBbsCommand, "F~iles.bbs"),
                      menuItem(configureNodesCommand, "~Nodes (Passwörter)"),
                      menuItem(configureTrackingCommand, "~Request-Verlauf"),
                      menuItem(configureMiscellaneousCommand, "~Verschiedenes"), menuSeparator(),
                      menuItem(saveConfigurationCommand, "Konfiguration ~Speichern")}),
             submenu(searchSubmenu, "~Suchen",
                     {menuItem(searchCommand, "~Suchen...\tF7"),
                      menuItem(searchRequestsCommand, "Vorgem. Requests suchen...\tSTRG+F7")}),
             submenu(windowSubmenu, "~Fenster",
                     {menuItem(showRequestWindowCommand, "~Requestfenster\tF11"),
                      menuItem(showHistoryWindowCommand, "Request-~Verlauf\tSTRG+R"), menuSeparator(),
                      submenu(arrangeSubmenu, "Fenster ~anordnen",
                              {menuItem(cascadeWindowsCommand, "~Überlappen\tF9"),
                               menuItem(tileWindowsCommand, "~Kacheln\tF10")}),
                      menuSeparator()})}});
    // The three commands for a catalogue entry do not occur in the menu bar above, so this pop-up
    // is the only menu here that offers them.
    registerMenuTemplate(cataloguePopupMenu,
                         MenuTemplate{0, MIS_TEXT, 0, "",
                                      {menuItem(editEntryCommand, "~Ändern"), menuItem(insertEntryCommand, "~Einfügen"),
                                       menuItem(removeEntryCommand, "~Entfernen")}});
}
