#pragma once

// Registers the program's dialog templates with the window manager, so
// WinDlgBox and WinLoadDlg find them. The program and the tests call it once
// before the first dialog.
void registerDialogTemplates();
