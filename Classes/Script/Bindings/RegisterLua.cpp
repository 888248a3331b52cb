// The one ordered list of every global a script can call: each binding
// area's registration function at its place. A later registration of a
// name replaces an earlier one. The areas not built yet take their places
// here as they come.
#include "Script/Bindings/DefineLuaUI.h"
#include "Script/CppLua.h"
#include "Script/LuaAction.h"
#include "Script/LuaMsgBoard.h"
#include "Script/LuaWidgets.h"

void CppLua::RegisterLua() {
  RegistLuaUI();
  // The least forms of a progress bar, the bound HP values and the chat's
  // rising notice board, until their own families replace them.
  RegisterLuaWidgets();
  RegisterLuaMsgBoard();
  RegisterLuaAction();
}
