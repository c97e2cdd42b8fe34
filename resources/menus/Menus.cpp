#include "resources/menus/Menus.h"

void registerMenus()
{
    registerViewMenu();
    registerRequestMenu();
}
