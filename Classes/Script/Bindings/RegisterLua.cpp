// The one ordered list of every global a script can call: each binding
// area's registration function at its place. A later registration of a
// name replaces an earlier one.
#include "Script/Bindings/DefineLuaUI.h"
#include "Script/Bindings/Registrations.h"
#include "Script/CppLua.h"
#include "Script/LuaAction.h"

void CppLua::RegisterLua() {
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
