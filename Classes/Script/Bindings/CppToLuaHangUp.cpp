// The hang-up globals: registers nothing yet.
#include "Script/Bindings/Registrations.h"

void RegisterLuaHangUp() {}
