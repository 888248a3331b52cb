// The data table query globals: registers nothing yet.
#include "Script/Bindings/Registrations.h"

void RegistLuaDBData() {}
