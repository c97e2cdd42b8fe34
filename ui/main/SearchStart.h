#pragma once

class MainWindow;

// "~Suchen..." (F7) and "Vorgem. Requests suchen..." (Ctrl+F7): the checks,
// the dialog of the search's settings, the progress dialog, and the search
// thread started on the marked lists.
void startTextSearch(MainWindow& window);
void startRequestSearch(MainWindow& window);
