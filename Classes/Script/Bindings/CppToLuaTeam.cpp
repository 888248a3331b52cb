// The team, nearby-role and buff globals: registers nothing yet.
#include "Script/Bindings/Registrations.h"

void RegistLuaTeamData() {}
