/*
 * Describes the menu bar of the history window as one nested value and registers it under its id.
 * The nameless root item holds the submenus, and these hold commands, separators or a further
 * submenu. Marking, arranging and switching windows use the same command ids as in the other
 * menus; only the texts differ.
 */
#include "platform/pm/MenuTemplate.h"
#include "resources/CommandIds.h"
#include "resources/menus/MenuIds.h"
#include "resources/menus/Menus.h"

// Menu 5006 of the history window. The window lists the open views at the
// end of "~Fenster".
void registerHistoryMenu()
{
    // The text after \t only shows a key; the accelerator table with the menu's id binds it. The
    // separator at the very end divides the fixed items from the views that the window appends.
    registerMenuTemplate(
        historyMenu,
        MenuTemplate{0, MIS_TEXT, 0, "",
                     {submenu(fileSubmenu, "~Datei", {menuItem(exitCommand, "Zarvo/2 beenden\tALT+X")}),
                      submenu(listSubmenu, "~Verlauf",
                              {menuItem(showHistoryLineCommand, "~Zeile in der FileListe zeigen\tENTER"),
                               menuItem(requestAgainCommand, "Erneut ~anfordern\tEINF"),
                               menuItem(removeHistoryEntryCommand, "Eintrag ~entfernen\tENTF"),
                               menuItem(removeMarkedHistoryCommand, "Markierte Einträge ent~fernen\tSTRG+ENTF"),
                               menuItem(toggleMarkCommand, "Eintrag ma~rkieren/demarkieren\tLEERTASTE"),
                               menuItem(markAllCommand, "Alle Einträge ~markieren\t+"),
                               menuItem(unmarkAllCommand, "Alle Einträge ~demarkieren\t-")}),
                      submenu(windowSubmenu, "~Fenster",
                              {menuItem(showMainWindowCommand, "~Hauptfenster\tF12"),
                               menuItem(showRequestWindowCommand, "~Requestfenster\tF11"), menuSeparator(),
                               submenu(arrangeSubmenu, "Fenster ~anordnen",
                                       {menuItem(cascadeWindowsCommand, "~Überlappen\tF9"),
                                        menuItem(tileWindowsCommand, "~Kacheln\tF10")}),
                               menuSeparator()})}});
}
