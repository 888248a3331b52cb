// The guild globals: registers nothing yet.
#include "Script/Bindings/Registrations.h"

void RegisterLuaGuild() {}
