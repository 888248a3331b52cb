// The one ordered list of every global a script can call: each binding
// area's registration function at its place. A later registration of a
// name replaces an earlier one.
#include "Script/Bindings/DefineLuaUI.h"
#include "Script/Bindings/Registrations.h"
#include "Script/CppLua.h"
#include "Script/LuaAction.h"
#include "Script/LuaWidgets.h"

void CppLua::RegisterLua() {
  // The least forms of the bound HP values come first, so that their
  // family's own registrations replace them.
  RegisterLuaWidgets();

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
