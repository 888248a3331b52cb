// The skill, target and attack globals: registers nothing yet.
#include "Script/Bindings/Registrations.h"

void RegistLuaSkillData() {}
