// The mail globals: registers nothing yet.
#include "Script/Bindings/Registrations.h"

void RegisterLuaEmail() {}
