#pragma once

class MainWindow;

// "F~ont": the font dialog on the main window's text; a chosen font is
// selected in every list window at once, each on its own thread.
void chooseFont(MainWindow& window);
