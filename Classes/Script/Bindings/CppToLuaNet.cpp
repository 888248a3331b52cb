// The role selection, title, fashion and travel globals: registers nothing yet.
#include "Script/Bindings/Registrations.h"

void RegisterLuaNet() {}
