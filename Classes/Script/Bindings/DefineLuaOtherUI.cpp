// The further screen globals (bag, equipment, storage, bound values, boards,
// settings): each family registers its block here.
#include "Script/Bindings/DefineLuaOtherUIBoards.h"
#include "Script/Bindings/Registrations.h"

void RegistLuaOtherUI() {
  // The notice boards and the item tip's helpers.
  RegistLuaOtherUIBoards();
}
