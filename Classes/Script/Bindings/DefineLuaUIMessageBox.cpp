// The message box bindings: one button, two, or two with a check box. The
// box answers through the Lua functions named here and removes itself; the
// scripts get no handle.
#include <string>

#include "GameUI/MessageBoxUi.h"
#include "Script/Bindings/BindingArgs.h"
#include "Script/Bindings/DefineLuaUIWidgets.h"
#include "ZrExtend/WidgetSources.h"

using namespace bindings;

namespace {

constexpr int kBoxTag = 109;
constexpr int kBoxZ = 99998;

// On the world scene, or on the running scene before there is a world.
void show(MessageBoxUi* box) {
  if (box) worldWindows().AddConstLuaLayer(box, kBoxTag, kBoxZ);
}

// The parameters come back to Lua exactly as the script gave them.
void setAnswers(MessageBoxUi* box, lua_State* L) {
  box->SetLuaOKEvent(nameArg(L, 5), LuaGetString(L, 6));
  box->SetLuaCancelEvent(nameArg(L, 7), LuaGetString(L, 8));
}

}  // namespace

int cc_LuaMessageBoxCreate1(lua_State* L) {
  const std::string title = nameArg(L, 1);
  const std::string text = nameArg(L, 2);
  const std::string ok = nameArg(L, 3);
  MessageBoxUi* box = MessageBoxUi::createWithOneBtn(title.c_str(), text.c_str(), ok.c_str());
  if (!box) return 0;
  box->SetLuaOKEvent(nameArg(L, 4), LuaGetString(L, 5));
  show(box);
  return 0;
}

int cc_LuaMessageBoxCreate2(lua_State* L) {
  const std::string title = nameArg(L, 1);
  const std::string text = nameArg(L, 2);
  const std::string ok = nameArg(L, 3);
  const std::string cancel = nameArg(L, 4);
  MessageBoxUi* box =
      MessageBoxUi::createWithTwoBtn(title.c_str(), text.c_str(), ok.c_str(), cancel.c_str());
  if (!box) return 0;
  setAnswers(box, L);
  show(box);
  return 0;
}

int cc_LuaMessageBoxCreate3(lua_State* L) {
  const std::string title = nameArg(L, 1);
  const std::string text = nameArg(L, 2);
  const std::string ok = nameArg(L, 3);
  const std::string cancel = nameArg(L, 4);
  MessageBoxUi* box =
      MessageBoxUi::createWithTwoBtnWithCheck(title.c_str(), text.c_str(), ok.c_str(),
                                              cancel.c_str(), LuaGetInt(L, 10) != 0, nameArg(L, 9));
  if (!box) return 0;
  setAnswers(box, L);
  box->SetLuaCheckEvent(nameArg(L, 11));
  show(box);
  return 0;
}
