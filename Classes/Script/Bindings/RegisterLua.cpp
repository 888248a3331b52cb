// The one ordered list of every global a script can call: each binding
// area's registration function at its place. A later registration of a
// name replaces an earlier one.
#include "Script/Bindings/DefineLuaUI.h"
#include "Script/Bindings/Registrations.h"
#include "Script/CppLua.h"
#include "Script/LuaAction.h"
#include "Script/LuaMsgBoard.h"
#include "Script/LuaWidgets.h"

void CppLua::RegisterLua() {
  // The least forms of a progress bar, the bound HP values and the chat's
  // rising notice board come first, so that their families' own
  // registrations replace them.
  RegisterLuaWidgets();
  RegisterLuaMsgBoard();

  RegisterLuaTools();
  RegisterLuaRechargePay();
  RegistLuaUI();
  RegistLuaOtherUI();
  RegisterLuaAction();
  RegistLuaData();
  RegistLuaDBData();
  RegistLuaTeamData();
  RegistLuaSkillData();
  RegisterLuaSocialData();
  RegisterLuaGuild();
  RegisterLuaNet();
  RegisterLuaStallAndExchange();
  RegisterLuaAutoGame();
  RegisterLuaEmail();
  RegisterLuaConsign();
  RegisterLuaChat();
  RegisterLuaHangUp();
  RegisterLuaSettings();
}
