// The recharge globals: registers nothing yet.
#include "Script/Bindings/Registrations.h"

void RegisterLuaRechargePay() {}
