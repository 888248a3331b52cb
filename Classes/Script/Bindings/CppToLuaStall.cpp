// The stall and exchange globals: registers nothing yet.
#include "Script/Bindings/Registrations.h"

void RegisterLuaStallAndExchange() {}
