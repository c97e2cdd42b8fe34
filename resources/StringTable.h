#pragma once

// Registers the program's string table (5000 to 6047) with the window
// manager, so WinLoadString and showMessage find the texts. The program and
// the tests call it once before the first message.
void registerStringTable();
