// The edit box bindings. The box holds UTF-8; the texts it shows come from
// GBK scripts, except what UI_EditSetSpecialInfo is given, which is
// already the box's own text and only its face words are converted.
#include "Script/Bindings/DefineLuaUIEdit.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Base/StringHelpers.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "Script/Bindings/BindingArgs.h"
#include "Script/CppLua.h"
#include "ZrExtend/ZrEditBox.h"
#include "ZrExtend/ZrScale9Sprite.h"

using namespace bindings;

namespace {

// Creates edit boxes and passes script settings to them through handles checked by boxArg. The
// text bindings also keep the host in step: for each shown word that stands for a code,
// AddEditBoxEntry records the word and its code against the box. Marked-up text is cut into
// tokens, each token is looked up as a face, and whatever is not a face has its brackets starred
// before it is shown. This constant is the floor for both sides of a new box.
constexpr int kSmallestSide = 10;
constexpr int kFontSize = 24;
constexpr int kNumericMode = 2;

ZrEditBox* boxArg(lua_State* L, int index) { return widgetArg<ZrEditBox>(L, index, NT_Edit); }

// Plain runs and "<...>" tags, left to right; a "<" without a ">" after
// it starts the last token.
std::vector<std::string> specialTokens(const std::string& text) {
  // The text "hi<a>yo<b" gives "hi", "<a>", "yo" and "<b"; tags keep their brackets, and empty
  // runs are never stored.
  std::vector<std::string> tokens;
  size_t at = 0;
  while (at < text.size()) {
    const size_t open = text.find('<', at);
    if (open == std::string::npos) {
      tokens.push_back(text.substr(at));
      break;
    }
    if (open > at) tokens.push_back(text.substr(at, open - at));
    const size_t close = text.find('>', open);
    if (close == std::string::npos) {
      tokens.push_back(text.substr(open));
      break;
    }
    tokens.push_back(text.substr(open, close - open + 1));
    // Moves past the ">", so each round consumes at least one tag and the loop ends.
    at = close + 1;
  }
  return tokens;
}

void starBrackets(std::string& piece) {
  for (const char* bracket : {"[", "]", "<", ">"}) replace_str(piece, bracket, "*");
}

}  // namespace

int cc_LuaEditCreate(lua_State* L) {
  const std::string window = nameArg(L, 1);
  if (!CppLua::getInstance()->GetUsedLayer(window)) return pushCreated(L, nullptr);
  const std::string name = nameArg(L, 2);
  engine::Node* parent = nodeArg(L, 3);
  if (!parent) return 0;
  nameArg(L, 4);
  // Zero, negative or tiny sizes are raised to 10 instead of failing the creation.
  const int width = std::max(LuaGetInt(L, 5), kSmallestSide);
  const int height = std::max(LuaGetInt(L, 6), kSmallestSide);
  const std::string placeholder = nameArg(L, 7);
  ZrEditBox* box =
      ZrEditBox::create(engine::Size(static_cast<float>(width), static_cast<float>(height)),
                        ZrScale9Sprite::create(), nullptr, nullptr);
  if (!box) return pushCreated(L, nullptr);
  box->setFontSize(kFontSize);
  box->setPlaceHolder(placeholder);
  box->setPlaceholderFontColor(engine::Color3B(166, 166, 166));
  box->setFontColor(engine::Color3B::WHITE);
  box->setInputMode(engine::ui::EditBox::kInputModeAny);
  parent->addChild(box, 0);
  CppLua::getInstance()->AddNodeInfo(window, name, box);
  return pushCreated(L, box);
}

int cc_LuaEditFontSize(lua_State* L) {
  if (ZrEditBox* box = boxArg(L, 1)) box->setFontSize(LuaGetInt(L, 2));
  return 0;
}

int cc_LuaEditSetCode(lua_State* L) {
  // Only 1 picks the password flag; any other value, 0 included, picks the capitals flag.
  if (ZrEditBox* box = boxArg(L, 1))
    box->setInputFlag(LuaGetInt(L, 2) == 1 ? engine::ui::EditBox::kInputFlagPassword
                                           : engine::ui::EditBox::kInputFlagCapitals);
  return 0;
}

int cc_LuaEditMaxChar(lua_State* L) {
  // The limit never drops below one character: 0 and negative numbers become 1.
  if (ZrEditBox* box = boxArg(L, 1)) box->setMaxLength(std::max(LuaGetInt(L, 2), 1));
  return 0;
}

int cc_LuaEditSetEnterCallBack(lua_State* L) {
  // The function name is kept as the script gave it, without the conversion nameArg makes.
  if (ZrEditBox* box = boxArg(L, 1)) box->SetLuaClickEvent(LuaGetString(L, 2));
  return 0;
}

int cc_LuaEditInputType(lua_State* L) {
  if (ZrEditBox* box = boxArg(L, 1)) {
    const int mode = LuaGetInt(L, 2);
    // Script mode 1 is sent on as 2, so 1 and 2 give the same input mode; other numbers pass
    // through unchanged.
    box->setInputMode(mode == 1 ? kNumericMode : mode);
  }
  return 0;
}

int cc_LuaEditSetInfo(lua_State* L) {
  ZrEditBox* box = boxArg(L, 1);
  if (!box) return 0;
  const std::string text = nameArg(L, 2);
  box->setText(text);
  // Only an empty text calls ClearEditBox; any other text replaces what is shown and leaves the
  // host's entries to themselves.
  if (text.empty()) CppLua::getInstance()->ClearEditBox(box);
  return 0;
}

int cc_LuaEditSetSpecialInfo(lua_State* L) {
  ZrEditBox* box = boxArg(L, 1);
  if (!box) return 0;
  const std::vector<std::string> tokens = specialTokens(LuaGetString(L, 2));
  // An empty text has no tokens and leaves the box as it was; clearing is done with
  // cc_LuaEditSetInfo.
  if (tokens.empty()) return 0;
  const auto& faces = AutoGameSetMgr::getInstance()->GetReSpecialWordData();
  std::string shown;
  // Each token is a copy because starBrackets edits it in place. The lookup comes before the
  // starring, since the faces are searched by the raw token, brackets included. If "<a>" stands
  // for the word W, then "hi<a>[b]" is shown as "hiW*b*", and the pair W and "<a>" is recorded.
  for (std::string token : tokens) {
    const auto face = faces.find(token);
    if (face != faces.end()) {
      const std::string word = GBKToUTF8(face->second);
      CppLua::getInstance()->AddEditBoxEntry(box, word, token);
      shown += word;
      continue;
    }
    starBrackets(token);
    shown += token;
  }
  box->setText(shown);
  return 0;
}

int cc_LuaEditAddtSpecialInfo(lua_State* L) {
  ZrEditBox* box = boxArg(L, 1);
  if (!box) return 0;
  const std::string shown = nameArg(L, 2);
  const std::string code = LuaGetString(L, 3);
  // The new word goes at the end of the present text. Its code is recorded unconverted, while the
  // shown word has been converted.
  box->setText(box->getText() + shown);
  CppLua::getInstance()->AddEditBoxEntry(box, shown, code);
  return 0;
}

int cc_LuaEditGetInfo(lua_State* L) {
  ZrEditBox* box = boxArg(L, 1);
  // A bad handle gives an empty string, so the script still gets one result. The text goes back in
  // the box's own encoding, unlike the GBK that scripts pass in.
  const std::string text = box ? box->getText() : std::string();
  lua_pushlstring(L, text.data(), text.size());
  return 1;
}

int cc_LuaEditSetWordColour(lua_State* L) {
  if (ZrEditBox* box = boxArg(L, 1)) box->setFontColor(colorOfText(LuaGetString(L, 2)));
  return 0;
}

int cc_LuaEditActivate(lua_State*) { return 0; }
