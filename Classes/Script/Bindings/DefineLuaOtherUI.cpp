// The further screen globals (bag, equipment, storage, bound values, boards, settings): registers
// nothing yet.
#include "Script/Bindings/Registrations.h"

void RegistLuaOtherUI() {}
