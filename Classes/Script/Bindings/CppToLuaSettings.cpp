// The settings globals: registers nothing yet.
#include "Script/Bindings/Registrations.h"

void RegisterLuaSettings() {}
