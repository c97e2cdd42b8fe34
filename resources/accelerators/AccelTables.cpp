#include "resources/accelerators/AccelTables.h"

void registerAccelTables()
{
    registerViewAccelTable();
    registerRequestAccelTable();
}
