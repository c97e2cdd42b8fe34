#pragma once

// Registers the templates of the configuration dialogs and of the two
// search dialogs (7000 to 7005, 7009 to 7016); registerDialogTemplates
// calls it.
void registerConfigurationDialogTemplates();
