// The consignment and auction globals: registers nothing yet.
#include "Script/Bindings/Registrations.h"

void RegisterLuaConsign() {}
