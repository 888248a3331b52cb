// The chat globals: registers nothing yet.
#include "Script/Bindings/Registrations.h"

void RegisterLuaChat() {}
