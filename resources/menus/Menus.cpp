/*
 * Gathers the registrations of the single window kinds into one call.
 */
#include "resources/menus/Menus.h"

void registerMenus()
{
    registerMainMenus();
    registerViewMenu();
    registerRequestMenu();
    registerHistoryMenu();
}
