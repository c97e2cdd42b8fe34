#pragma once

class MainWindow;

// The commands that change the catalogue: a list file loaded from disk
// ("~Liste laden...", F3), and the pop-up menu's "~Ändern", "~Einfügen"
// and "~Entfernen" on the entry of the row clicked last.
void loadList(MainWindow& window);
void editEntry(MainWindow& window);
void insertEntry(MainWindow& window);
void removeEntry(MainWindow& window);
