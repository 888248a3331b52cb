// The tools' globals (texts, device, system): registers nothing yet.
#include "Script/Bindings/Registrations.h"

void RegisterLuaTools() {}
