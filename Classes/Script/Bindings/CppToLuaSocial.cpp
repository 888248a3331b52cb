// The social and private-talk globals: registers nothing yet.
#include "Script/Bindings/Registrations.h"

void RegisterLuaSocialData() {}
