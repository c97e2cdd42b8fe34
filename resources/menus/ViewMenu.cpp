/*
 * Describes the menu bar of a file list view as one nested value and registers it under viewMenu.
 * The root has no text of its own and only holds the five top-level submenus, whose entries carry
 * the command ids that tie a menu choice to its action. The tree is built in a single expression,
 * so the order of the braces is the order on screen. "Fenster ~anordnen" is the one submenu below
 * the top level.
 */
#include "platform/pm/MenuTemplate.h"
#include "resources/CommandIds.h"
#include "resources/menus/MenuIds.h"
#include "resources/menus/Menus.h"

// Menu 5002 of a file list view. The view adds one item per other open view
// at the end of "~Fenster".
void registerViewMenu()
{
    // In a PM menu the tilde marks the mnemonic letter, and the text after the tab is only shown
    // beside the item: it binds no key, so a changed key must be changed here as well. Mnemonics
    // differ within each menu: "Suche ~Wiederholen" takes W, so "Areasuche W~iederholen" takes I.
    // The separator that ends "~Fenster" divides the fixed items from those the view adds.
    registerMenuTemplate(
        viewMenu,
        MenuTemplate{0, MIS_TEXT, 0, "",
                     {submenu(fileSubmenu, "~Datei",
                              {menuItem(saveListCommand, "~Liste Speichern...\tF2"), menuSeparator(),
                               menuItem(exitCommand, "Zarvo/2 beenden\tALT+X")}),
                      submenu(listSubmenu, "~Liste",
                              {menuItem(manualRequestCommand, "~Manueller Request\tF4"),
                               menuItem(markRequestCommand, "Request ~vormerken\tENTER/2xLMT"),
                               menuItem(discardRequestCommand, "Request ver~werfen\tENTF/2xRMT"),
                               menuItem(writeRequestCommand, "Request ~speichern\tEINF"),
                               menuItem(saveDescriptionCommand, "Filebeschreibung speichern\tSTRG+F"),
                               menuItem(saveMarkedDescriptionsCommand,
                                        "Filebeschreibungen mark. Requests speichern\tSTRG+D")}),
                      submenu(blockSubmenu, "~Block",
                              {menuItem(blockBeginCommand, "Blockbeginn markieren\tB"),
                               menuItem(blockEndCommand, "Blockende markieren\tE"), menuSeparator(),
                               menuItem(copyBlockCommand, "Block in Zwischenablage kopieren\tC")}),
                      submenu(searchSubmenu, "~Suchen",
                              {menuItem(searchCommand, "~Suchen...\tF7"),
                               menuItem(repeatSearchCommand, "Suche ~Wiederholen\tShift+F7"),
                               menuItem(areaSearchCommand, "~Areasuche...\tF8"),
                               menuItem(repeatAreaSearchCommand, "Areasuche W~iederholen\tShift+F8")}),
                      submenu(windowSubmenu, "~Fenster",
                              {menuItem(showMainWindowCommand, "~Hauptfenster\tF12"),
                               menuItem(showRequestWindowCommand, "~Requestfenster\tF11"),
                               menuItem(showHistoryWindowCommand, "Request-~Verlauf\tSTRG+R"), menuSeparator(),
                               submenu(arrangeSubmenu, "Fenster ~anordnen",
                                       {menuItem(cascadeWindowsCommand, "~Überlappen\tF9"),
                                        menuItem(tileWindowsCommand, "~Kacheln\tF10")}),
                               menuSeparator()})}});
}
