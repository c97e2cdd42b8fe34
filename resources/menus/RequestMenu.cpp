/*
 * Describes the menu bar of the request window and registers it under its id. The submenus cover
 * the request list as a file, the requests themselves and the windows. Writing and discarding
 * exist once for a single request and once for the marked ones, each with its own command id, so
 * the handling code need not ask which was meant.
 */
#include "platform/pm/MenuTemplate.h"
#include "resources/CommandIds.h"
#include "resources/menus/MenuIds.h"
#include "resources/menus/Menus.h"

// Menu 5003 of the request window. The window lists the open views at the
// end of "~Fenster".
void registerRequestMenu()
{
    // Each command here has an entry in the request accelerator table, and the key named after \t
    // has to match it: "STRG+EINF" is the entry with AF_CONTROL and VK_INSERT. Changing the text
    // alone does not move the key. The separator at the end stays last, as the open views are
    // listed below it.
    registerMenuTemplate(
        requestMenu,
        MenuTemplate{0, MIS_TEXT, 0, "",
                     {submenu(fileSubmenu, "~Datei",
                              {menuItem(saveListCommand, "Request-Liste ~Speichern...\tF2"),
                               menuItem(saveMarkedAsRequestListCommand,
                                        "~Markierte Requests als Request-Liste Speichern...\tSHIFT+F2"),
                               menuItem(loadRequestListCommand, "Request-Liste ~Laden...\tF3"), menuSeparator(),
                               menuItem(exitCommand, "Zarvo/2 beenden\tALT+X")}),
                      submenu(listSubmenu, "~Request",
                              {menuItem(writeRequestCommand, "Request ~speichern\tEINF"),
                               menuItem(discardRequestCommand, "Request ver~werfen\tENTF"),
                               menuItem(writeMarkedRequestsCommand, "~Markierte Requests speichern\tSTRG+EINF"),
                               menuItem(discardMarkedRequestsCommand, "Markierte Requests ~verwerfen\tSTRG+ENTF"),
                               menuItem(toggleMarkCommand, "Request ma~rkieren/demarkieren\tLEERTASTE"),
                               menuItem(markAllCommand, "Alle Requests ~markieren\t+"),
                               menuItem(unmarkAllCommand, "Alle Requests ~demarkieren\t-")}),
                      submenu(windowSubmenu, "~Fenster",
                              {menuItem(jumpToSourceCommand, "FileListe\tF11"),
                               menuItem(showMainWindowCommand, "~Hauptfenster\tF12"),
                               menuItem(showHistoryWindowCommand, "Request-~Verlauf\tSTRG+R"), menuSeparator(),
                               submenu(arrangeSubmenu, "Fenster ~anordnen",
                                       {menuItem(cascadeWindowsCommand, "~Überlappen\tF9"),
                                        menuItem(tileWindowsCommand, "~Kacheln\tF10")}),
                               menuSeparator()})}});
}
