// The rich text and link bindings. The widgets own the markup and its
// layout; the bindings pass texts on converted to UTF-8, and make one
// rewrite of their own: a voice message's marker becomes the voice
// picture.
#include "Script/Bindings/DefineLuaUIRichText.h"

#include <cstdio>
#include <string>

#include "Script/Bindings/BindingArgs.h"
#include "Script/CppLua.h"
#include "ZrExtend/MultiText.h"
#include "ZrExtend/TouchText.h"
#include "ZrExtend/ZrLayer.h"

using namespace bindings;

namespace {

// The floor for font sizes and for the rich text's width alike, so changing it moves both.
constexpr int kSmallest = 10;
// Only the opening of the marker is matched, because everything from it onwards is thrown away and
// its end never matters.
constexpr const char* kVoiceMarker = "[voice:";
constexpr const char* kVoicePicture = "<Image=200200010084001>";

// Null for a handle that is not a live rich text; every caller tests for it before use.
MultiText* richArg(lua_State* L, int index) { return widgetArg<MultiText>(L, index, NT_MultiText); }
TouchText* linkArg(lua_State* L, int index) { return widgetArg<TouchText>(L, index, NT_TouchText); }

// Anything up to 10 becomes 10, zero and negative numbers included; 11 and above pass unchanged.
int atLeastSmallest(int value) { return value > kSmallest ? value : kSmallest; }
// 0, 1 and 2 pass; any other number falls back to 0, so 3 and -1 both give 0.
int alignment(int value) { return value >= 0 && value <= 2 ? value : 0; }

// A colour text converted from GBK: empty gives the default, and each
// part not read keeps the default's.
engine::Color3B colourOr(lua_State* L, int index, const engine::Color3B& fallback) {
  const std::string text = nameArg(L, index);
  // Starting from the fallback is what keeps unread parts: sscanf stops at the first mismatch and
  // leaves the rest untouched. With red as fallback, "(12,x,9)" reads only 12 and gives (12, 0,
  // 0), while a text without the opening bracket gives plain red.
  int parts[3] = {fallback.r, fallback.g, fallback.b};
  if (!text.empty()) std::sscanf(text.c_str(), "(%d,%d,%d)", &parts[0], &parts[1], &parts[2]);
  return {static_cast<uint8_t>(parts[0]), static_cast<uint8_t>(parts[1]),
          static_cast<uint8_t>(parts[2])};
}

// The fallback for a link's normal colour; kRed is the one for its hover colour.
const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kRed{255, 0, 0};
const engine::Color3B kBlack{0, 0, 0};

}  // namespace

// Window and parent are both checked before the widget is made, so a refused call leaves no rich
// text without a parent. After creation the text joins three places: the parent's children, the
// window's list of rich texts and the name registry.
int cc_LuaMultiTextCreate(lua_State* L) {
  const std::string window = nameArg(L, 1);
  ZrLayer* layer = CppLua::getInstance()->GetUsedLayer(window);
  if (!layer) return pushCreated(L, nullptr);
  const std::string name = nameArg(L, 2);
  engine::Node* parent = nodeArg(L, 3);
  if (!parent) return pushCreated(L, nullptr);
  const int fontSize = atLeastSmallest(LuaGetInt(L, 4));
  const engine::Color3B colour = LuaGetColor3B(L, 5);
  const int width = atLeastSmallest(LuaGetInt(L, 6));
  const int horizontal = alignment(LuaGetInt(L, 7));
  const int vertical = alignment(LuaGetInt(L, 8));
  MultiText* text = MultiText::create(colour, fontSize, width);
  if (!text) return pushCreated(L, nullptr);
  text->SetDir(horizontal, vertical);
  parent->addChild(text, 0);
  // Rich texts are also listed with their window's layer, which is why this creator keeps the
  // layer pointer while cc_LuaLineWordCreate only tests it.
  layer->AddMultiText(text);
  CppLua::getInstance()->AddNodeInfo(window, name, text);
  return pushCreated(L, text);
}

int cc_LuaMultiTextChangeSet(lua_State* L) {
  MultiText* text = richArg(L, 1);
  if (!text) return 0;
  const int size = atLeastSmallest(LuaGetInt(L, 2));
  text->LuaChangeWordSet(LuaGetColor3B(L, 3), static_cast<unsigned>(size));
  return 0;
}

int cc_LuaMultiTextSetString(lua_State* L) {
  MultiText* text = richArg(L, 1);
  if (!text) return 0;
  std::string shown = nameArg(L, 2);
  const size_t voice = shown.find(kVoiceMarker);
  // The text before the marker stays, and the rest gives way to the picture: "Hi [voice:7] bye"
  // becomes "Hi " followed by the image tag, and " bye" is lost.
  if (voice != std::string::npos) shown = shown.substr(0, voice) + kVoicePicture;
  text->setString(shown);
  return 0;
}

int cc_LuaMultiTextGetString(lua_State* L) {
  MultiText* text = richArg(L, 1);
  const std::string held = text ? text->getString() : std::string();
  // The length is passed explicitly, so a zero byte inside the text does not cut it short. A bad
  // handle gives an empty string, not nil.
  lua_pushlstring(L, held.data(), held.size());
  return 1;
}

// No voice rewrite happens here: a voice marker in appended text reaches the widget as it stands.
int cc_LuaMultiTextAddString(lua_State* L) {
  if (MultiText* text = richArg(L, 1)) text->AddString(nameArg(L, 2));
  return 0;
}

int cc_LuaMultiTextAddPic(lua_State* L) {
  if (MultiText* text = richArg(L, 1)) text->AddPic(LuaGetString(L, 2));
  return 0;
}

// Arguments 7 and 8 name the Lua function and the value given to it. The link lives inside the
// rich text, so no handle is returned and the linkArg bindings cannot be used on it through this
// call.
int cc_LuaMultiTextAddLineWord(lua_State* L) {
  MultiText* text = richArg(L, 1);
  if (!text) return 0;
  const int size = atLeastSmallest(LuaGetInt(L, 2));
  const engine::Color3B colour = colourOr(L, 3, kWhite);
  const engine::Color3B hover = colourOr(L, 4, kRed);
  const std::string caption = nameArg(L, 5);
  const int showType = LuaGetInt(L, 6);
  const std::string function = nameArg(L, 7);
  const std::string value = nameArg(L, 8);
  text->AddLuaTouchText(static_cast<unsigned>(size), colour, hover, caption, showType, function,
                        value);
  return 0;
}

int cc_LuaMultiTextChageLineDis(lua_State* L) {
  if (MultiText* text = richArg(L, 1)) text->SetLineDis(LuaGetInt(L, 2));
  return 0;
}

int cc_LuaMultiTextLimitLenth(lua_State* L) {
  if (MultiText* text = richArg(L, 1)) text->SetLimitLenth(LuaGetFlag(L, 2));
  return 0;
}

int cc_LuaMultiTextDrawBack(lua_State* L) {
  if (MultiText* text = richArg(L, 1)) text->SetAutoDrawBack(LuaGetFlag(L, 2));
  return 0;
}

int cc_LuaMultiTextGetSize(lua_State* L) {
  MultiText* text = richArg(L, 1);
  // Two zeros are pushed even for a bad handle, so a script that assigns width and height gets
  // numbers for both.
  if (!text) return pushNumbers(L, 0, 0);
  const engine::Size& size = text->getContentSize();
  return pushNumbers(L, size.width, size.height);
}

// The two texts treat empty differently. An empty word colour leaves the current one alone, but an
// empty frame colour switches the back frame off, so a script that changes only the word colour
// must pass the frame colour again to keep the frame.
int cc_LuaMultiTextSetWordColour(lua_State* L) {
  MultiText* text = richArg(L, 1);
  if (!text) return 0;
  const std::string word = nameArg(L, 2);
  const std::string frame = nameArg(L, 3);
  if (!word.empty()) text->setColor(colorOfText(word));
  if (frame.empty())
    text->SetBackFrame(false);
  else
    text->SetBackFrameColor(colorOfText(frame));
  return 0;
}

int cc_LuaMultiTextShowItem(lua_State* L) {
  if (MultiText* text = richArg(L, 1)) text->setShowItemNode(LuaGetTruth(L, 2));
  return 0;
}

int cc_LuaMultiTextSetStroke(lua_State* L) {
  MultiText* text = richArg(L, 1);
  if (!text) return 0;
  // The number acts as a switch, not a width: 5 and 1 both give a stroke of 1, and only 0 gives
  // none.
  const int width = LuaGetNumber(L, 2) != 0 ? 1 : 0;
  engine::Color3B colour = kBlack;
  // A missing or nil colour means black. A given text starts from zeros as well, so "(255" gives
  // (255, 0, 0).
  if (!lua_isnoneornil(L, 3)) {
    int parts[3] = {0, 0, 0};
    std::sscanf(LuaGetString(L, 3).c_str(), "(%d,%d,%d)", &parts[0], &parts[1], &parts[2]);
    colour = {static_cast<uint8_t>(parts[0]), static_cast<uint8_t>(parts[1]),
              static_cast<uint8_t>(parts[2])};
  }
  text->setStroke(width, colour);
  return 0;
}

// All arguments are read before the link is made, and the link is fully set up before it joins the
// parent. The size is read raw and raised to the floor only when the font is created.
int cc_LuaLineWordCreate(lua_State* L) {
  const std::string window = nameArg(L, 1);
  if (!CppLua::getInstance()->GetUsedLayer(window)) return pushCreated(L, nullptr);
  const std::string name = nameArg(L, 2);
  engine::Node* parent = nodeArg(L, 3);
  if (!parent) return pushCreated(L, nullptr);
  const int size = LuaGetInt(L, 4);
  const engine::Color3B colour = colourOr(L, 5, kWhite);
  const engine::Color3B hover = colourOr(L, 6, kRed);
  const std::string caption = nameArg(L, 7);
  const int showType = LuaGetInt(L, 8);
  const std::string function = nameArg(L, 9);
  const std::string value = nameArg(L, 10);
  TouchText* link = TouchText::create();
  if (!link) return pushCreated(L, nullptr);
  link->CreateLineFont(static_cast<unsigned>(atLeastSmallest(size)));
  link->SetLineFontColor(colour, hover);
  link->SetLineShowWord(caption, showType);
  link->SetLineLuaEvent(function, value);
  parent->addChild(link, 0);
  CppLua::getInstance()->AddNodeInfo(window, name, link);
  return pushCreated(L, link);
}

int cc_LuaLineWordChangeInfo(lua_State* L) {
  if (TouchText* link = linkArg(L, 1)) link->SetLineShowWord(nameArg(L, 2), LuaGetInt(L, 3));
  return 0;
}

// Function and value are set together, so a script that wants only a new value must pass the
// function name again.
int cc_LuaLineWordChangeEventValue(lua_State* L) {
  if (TouchText* link = linkArg(L, 1)) link->SetLineLuaEvent(nameArg(L, 2), nameArg(L, 3));
  return 0;
}

int cc_LuaLineWordGetText(lua_State* L) {
  TouchText* link = linkArg(L, 1);
  // A bad handle pushes nothing, so an assignment in the script receives nil here, where
  // cc_LuaMultiTextGetString would give an empty string.
  if (!link) return 0;
  const std::string shown = link->m_strName;
  lua_pushlstring(L, shown.data(), shown.size());
  return 1;
}
