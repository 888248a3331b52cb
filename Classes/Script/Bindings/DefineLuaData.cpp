// The data globals (player, roles, equipment, mall, server list, system): registers nothing yet.
#include "Script/Bindings/Registrations.h"

void RegistLuaData() {}
