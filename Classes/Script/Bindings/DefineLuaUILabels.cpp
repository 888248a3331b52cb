// The label bindings: one-line text labels, count-down labels that call
// Lua when they run out, and picture numbers drawn with one package
// picture per character.
//
// The create bindings do not look the window up: without an open window
// of that name the widget is made all the same, only not registered.
#include <algorithm>
#include <string>

#include "Script/Bindings/BindingArgs.h"
#include "Script/Bindings/DefineLuaUIParts.h"
#include "Script/CppLua.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrPicNumber.h"

using namespace bindings;

namespace {

// Applied to count-down labels at creation: a script size of 0 or below becomes 6, while 20 stays
// 20.
constexpr int kSmallestCountDownFont = 6;

// Alignment 0 anchors at the left middle, 1 at the centre, others at the
// right middle.
engine::Vec2 anchorOf(int alignment) {
  // The height is anchored at 0.5 in each case, so text stays vertically centred on its position;
  // alignment 0 lets it grow to the right, 1 to both sides, others to the left.
  if (alignment == 0) return {0, 0.5f};
  if (alignment == 1) return {0.5f, 0.5f};
  return {1, 0.5f};
}

// Text and count-down labels are both ZrLabel of kind NT_Text, so both families of bindings fetch
// their widget here. Callers take null to mean no such label and do nothing.
ZrLabel* labelArg(lua_State* L, int index) { return widgetArg<ZrLabel>(L, index, NT_Text); }
ZrPicNumber* picNumberArg(lua_State* L, int index) {
  return widgetArg<ZrPicNumber>(L, index, NT_PicNumber);
}

// Adds the new widget to its parent and registers it with its window.
int placeCreated(lua_State* L, engine::Node* parent, const std::string& window,
                 const std::string& name, engine::Node* widget) {
  // Shared last step of the three creators. The result of pushCreated is passed straight back to
  // Lua as the number of results.
  parent->addChild(widget, 0);
  CppLua::getInstance()->AddNodeInfo(window, name, widget);
  return pushCreated(L, widget);
}

}  // namespace

// Arguments are window, name, parent, alignment, font size, text, colour and outline. A missing
// parent or a failed create leaves through pushCreated with null, the same exit as success, and
// nothing has been registered by then.
int cc_LuaTextCreate(lua_State* L) {
  const std::string window = nameArg(L, 1);
  const std::string name = nameArg(L, 2);
  engine::Node* parent = nodeArg(L, 3);
  if (!parent) return pushCreated(L, nullptr);
  const int alignment = LuaGetInt(L, 4);
  const int fontSize = LuaGetInt(L, 5);
  const std::string text = nameArg(L, 6);
  const engine::Color3B colour = LuaGetColor3B(L, 7);
  const std::string outline = LuaGetString(L, 8);
  ZrLabel* label = ZrLabel::create();
  if (!label) return pushCreated(L, nullptr);
  label->setFontSize(static_cast<float>(fontSize));
  label->setAnchorPoint(anchorOf(alignment));
  label->setColor(colour);
  label->setString(text);
  // An outline text shorter than four characters counts as none, so "" draws no stroke; a longer
  // one is turned into a colour and drawn with width 1.
  if (outline.size() >= 4) label->setStroke(1, colorOfText(outline));
  return placeCreated(L, parent, window, name, label);
}

int cc_LuaTextSetString(lua_State* L) {
  if (ZrLabel* label = labelArg(L, 1)) label->setString(nameArg(L, 2));
  return 0;
}

// One string is returned in either case, empty when the argument is not a label.
int cc_LuaTextGetString(lua_State* L) {
  ZrLabel* label = labelArg(L, 1);
  const std::string text = label ? label->getString() : std::string();
  // The length is passed so that a zero byte inside the text does not cut it short, and Lua takes
  // its own copy before the local string ends.
  lua_pushlstring(L, text.data(), text.size());
  return 1;
}

int cc_LuaTextSetColor(lua_State* L) {
  if (ZrLabel* label = labelArg(L, 1)) label->setColor(LuaGetColor3B(L, 2));
  return 0;
}

int cc_LuaTextSetSize(lua_State* L) {
  ZrLabel* label = labelArg(L, 1);
  if (!label) return 0;
  // The anchor from creation places the box, this places the text inside it: a centred label given
  // a size shows its text from the left edge of the box.
  label->setHorizontalAlignment(engine::TextHAlignment::LEFT);
  label->setDimensions(static_cast<float>(LuaGetInt(L, 2)), static_cast<float>(LuaGetInt(L, 3)));
  return 0;
}

int cc_LuaTextSetFontSize(lua_State* L) {
  if (ZrLabel* label = labelArg(L, 1)) label->setFontSize(static_cast<float>(LuaGetInt(L, 2)));
  return 0;
}

int cc_LuaTextSetShowWidth(lua_State* L) {
  if (ZrLabel* label = labelArg(L, 1)) label->setShowWidth(static_cast<float>(LuaGetInt(L, 2)));
  return 0;
}

int cc_LuaTimeTextCreate(lua_State* L) {
  const std::string window = nameArg(L, 1);
  const std::string name = nameArg(L, 2);
  engine::Node* parent = nodeArg(L, 3);
  if (!parent) return pushCreated(L, nullptr);
  const int fontSize = std::max(kSmallestCountDownFont, LuaGetInt(L, 4));
  const engine::Color3B colour = LuaGetColor3B(L, 5);
  const int alignment = LuaGetInt(L, 6);
  // At least 1, so that 0 or a negative time still starts a count instead of one that is already
  // over.
  const int seconds = std::max(1, LuaGetInt(L, 7));
  const std::string function = nameArg(L, 8);
  ZrLabel* label = ZrLabel::create();
  if (!label) return pushCreated(L, nullptr);
  label->setFontSize(static_cast<float>(fontSize));
  label->setAnchorPoint(anchorOf(alignment));
  label->setColor(colour);
  // The label gets the name of the Lua function together with the time; the binding itself never
  // calls it.
  label->SetTime(seconds, function);
  return placeCreated(L, parent, window, name, label);
}

// Changes the time alone; the function given at creation is not passed again.
int cc_LuaTimeTextSetTime(lua_State* L) {
  if (ZrLabel* label = labelArg(L, 1)) label->setRunTime(LuaGetInt(L, 2));
  return 0;
}

int cc_LuaTimeTextType(lua_State* L) {
  if (ZrLabel* label = labelArg(L, 1)) label->ShowType(LuaGetInt(L, 2));
  return 0;
}

int cc_LuaPicNumberCreate(lua_State* L) {
  const std::string window = nameArg(L, 1);
  const std::string name = nameArg(L, 2);
  engine::Node* parent = nodeArg(L, 3);
  if (!parent) return pushCreated(L, nullptr);
  // Argument 4 picks the pictures. No number is set yet, that takes a later call to
  // cc_LuaPicNumberSetMunber.
  ZrPicNumber* number = ZrPicNumber::create(nameArg(L, 4));
  if (!number) return pushCreated(L, nullptr);
  return placeCreated(L, parent, window, name, number);
}

int cc_LuaPicNumberSetStyle(lua_State* L) {
  if (ZrPicNumber* number = picNumberArg(L, 1)) number->SetStyle(LuaGetInt(L, 2));
  return 0;
}

// The number travels as text because each character is drawn by its own picture, so "007" keeps
// its zeros.
int cc_LuaPicNumberSetMunber(lua_State* L) {
  if (ZrPicNumber* number = picNumberArg(L, 1)) number->setNumber(LuaGetString(L, 2));
  return 0;
}

int cc_LuaPicNumberSetSpace(lua_State* L) {
  if (ZrPicNumber* number = picNumberArg(L, 1)) number->SetSpace(LuaGetInt(L, 2));
  return 0;
}

int cc_LuaPicNumberSetPic(lua_State* L) {
  ZrPicNumber* number = picNumberArg(L, 1);
  const std::string character = LuaGetString(L, 2);
  // The first byte of argument 2 is the character that gets the picture, so "+5" sets the one for
  // '+'. An empty text is skipped, since its [0] would be the zero character.
  if (number && !character.empty()) number->setPic(character[0], LuaGetString(L, 3));
  return 0;
}
