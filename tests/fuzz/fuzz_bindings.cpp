// The screen bindings called with any Lua values: each record calls one
// registered global ("UI_..." C functions of both screen lists and the
// chat's "Chat_..." and "Role_..." ones, in name order) with arguments
// built from its bytes, under a world scene holding a window with a frame,
// a button and a label whose handles, and those of objects destroyed
// since, the arguments may name. Nothing may crash, touch freed memory or
// raise a Lua error (only a list's or tree's skin of the wrong kind, the
// two item globals that must be given a table, for a table missing or
// misplaced, and UI_MiniMapCreate, naming itself, when its marker table is
// not its last argument, raise one, by design), and once the scene is torn
// down the live-object set is back to its size before the input.
//
// Input: records (FuzzSupport.h); the type picks the global (modulo their
// count), the bytes are read one kind byte at a time (modulo 16): 0 nil,
// 1 true, 2 false, 3 a 32-bit integer (next 4 bytes, little-endian),
// 4 2^31, 5 -2^31 - 1, 6 2^53, 7 2^53 + 2, 8 NaN, 9 +inf, 10 -inf,
// 11 a byte string (length byte, then its bytes), 12 the decimal text of a
// live handle (next byte picks it), 13 its number, 14 the text of a dead
// handle, 15 a table (next byte even: empty; odd: an item table,
// FuzzItemTables.h); at most 12 arguments. A record of type 255 is a
// frame of 1/60 s. Each input meets a new director, Lua state and script
// host (FreshStart.h).
//
// The trade windows' globals are called too, and a record of type 254 is
// a server answer to their managers (TradeWindows.h); so are the front
// end's globals that send nothing and change no stage.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "FreshStart.h"
#include "FuzzItemTables.h"
#include "GameLogic/PackageManager.h"
#include "Script/Bindings/DefineLuaUI.h"
#include "Script/Bindings/Registrations.h"
#include "Script/CppToLuaChat.h"
#include "Script/LuaDefine.h"
#include "Social/ChatMgr.h"
#include "TradeWindows.h"
#include "platform/engine/base/LuaObjcet.h"

namespace {

constexpr size_t kMostArguments = 12;

const char* kScript = R"(
UI_WndCreate("Fuzz", 5, 0)
Frame = UI_MainFrameCreate("Fuzz", "main", 0, "200100010007001", 300, 200)
Live = {
  UI_GetLuaWnd("Fuzz"), Frame,
  UI_BtnCreate("Fuzz", "ok", Frame, "OK", "", "", "", "", "200100010008000", 0),
  UI_TextCreate("Fuzz", "text", Frame, 0, 14, "text", "", ""),
  UI_PicNumberCreate("Fuzz", "number", Frame, "200100010009000"),
}
-- The other widgets, for the bindings that take them.
for _, w in ipairs({
  UI_SkillBtnCreate("Fuzz", "skill", Frame, "200100010008000"),
  UI_CheckCreate("Fuzz", "check", Frame, "200100010009000", 1, "check"),
  UI_ImageCreate("Fuzz", "image", Frame, "200100010007001", 0, 20, 20, 0, 0),
  UI_ClippingCreate("Fuzz", "clip", Frame, 0.5),
  UI_TurntableCreate("Fuzz", "dial", Frame, 100, 100),
  UI_ProgressCreate("Fuzz", "bar", Frame, "200100010007001", 1, 30, 8, ""),
  UI_TabelViewCreate("Fuzz", "table", Frame, 100, 100),
  UI_PageBtnFrameCreate("Fuzz", "tabs", Frame, "200100010007001", 0, 0),
  UI_SliderCreate("Fuzz", "slider", Frame, 100, 10, "200100010009000", ""),
  UI_EmunBtnFrameCreate("Fuzz", "menu", Frame, 50, 50),
  UI_CreateHoriMsgBoardUI("Fuzz", "hori", Frame, 100, 20, "200100010007001", 0, 0),
  UI_ChatCreateVerticalMsgBoardUI("Fuzz", "vert", Frame, 20, 3),
}) do Live[#Live + 1] = w end
UI_WndCreate("Gone", 5, 0)
Dead = { UI_GetLuaWnd("Gone"), UI_MainFrameCreate("Gone", "main", 0, "200100010007001", 10, 10) }
UI_WndClose("Gone")
UI_WndShow("Fuzz", 0)
)";

// The chat window's widgets and globals: an edit box with a translate
// entry, a list with an item, a rich text and a link join the live handles;
// the chat's own globals join the "UI_" ones.
const char* kChatScript = R"(
Live[#Live + 1] = UI_EditCreate("Fuzz", "edit", Frame, "", 100, 30, "", 0)
UI_EditAddtSpecialInfo(Live[#Live], "[a]", "<*E1|x>")
Live[#Live + 1] = UI_ListCreate("Fuzz", "list", Frame, 100, 100, 20, 1, 1, 0)
Live[#Live + 1] = UI_ListAddNewItem(Live[#Live], 1)
Live[#Live + 1] = UI_MultiTextCreate("Fuzz", "rich", Frame, 14, "", 100, 0, 0)
Live[#Live + 1] = UI_LineWordCreate("Fuzz", "link", Frame, 14, "", "", "go", 0, "", "")
)";
const char* kChatPrefixes[] = {"Chat_", "Role_"};
// The front end's globals that stay on this side: no request, login or
// change of stage. Those that do are left to their own tests.
const char* kFrontGlobals[] = {
    "NET_GetServerInfo", "NET_GetMapInfo",      "NET_IsShowFashion",  "NET_IsShowFashionWeapon",
    "NET_BindFashionCB", "NET_BindTitleNetCB",  "NET_RunToPoint",     "NET_RunToRoleID",
    "NET_RunToNPC",      "SelectRole_GetCount", "SelectRole_GetInfo", "SelectRole_RandomName"};

// The one error a global raises by design: a list or tree skin that is
// not a table, or not the last argument.
bool raisesByDesign(lua_State* L) {
  const char* message = lua_tostring(L, -1);
  const std::string text = message ? message : "";
  return text.rfind("UI_ListCreate: argument 10 must be", 0) == 0 ||
         text.rfind("UI_TreeCreate: argument 9 must be", 0) == 0;
}

std::vector<std::string> bindingNames(lua_State* L) {
  std::vector<std::string> names;
  lua_pushnil(L);
  while (lua_next(L, LUA_GLOBALSINDEX) != 0) {
    if (lua_type(L, -2) == LUA_TSTRING && lua_iscfunction(L, -1)) {
      std::string name = lua_tostring(L, -2);
      bool chat = false;
      for (const char* prefix : kChatPrefixes) chat = chat || name.rfind(prefix, 0) == 0;
      const bool front = std::find(std::begin(kFrontGlobals), std::end(kFrontGlobals), name) !=
                         std::end(kFrontGlobals);
      // An HTTP request to whatever address the input names is no screen's.
      const bool screen = name.rfind("UI_", 0) == 0 && name != "UI_LuaHttpConnection";
      if (screen || chat || front || fuzz::isTradeWindowGlobal(name)) names.push_back(name);
    }
    lua_pop(L, 1);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The item globals that raise a Lua error for a missing or misplaced table.
bool mayRaise(const std::string& name) {
  return name == "UI_ItemBoxCreate" || name == "UI_SetItemData";
}

struct Reader {
  const fuzz::Bytes& bytes;
  size_t at = 0;
  bool done() const { return at >= bytes.size(); }
  uint8_t next() { return at < bytes.size() ? bytes[at++] : 0; }
};

void pushHandle(lua_State* L, const char* table, uint8_t pick, bool asText) {
  lua_getglobal(L, table);
  const int count = static_cast<int>(lua_objlen(L, -1));
  lua_rawgeti(L, -1, count > 0 ? 1 + pick % count : 1);
  lua_remove(L, -2);
  if (asText) {
    const double number = lua_tonumber(L, -1);
    lua_pop(L, 1);
    lua_pushstring(L, std::to_string(static_cast<long long>(number)).c_str());
  }
}

void pushArgument(lua_State* L, Reader& in) {
  switch (in.next() % 16) {
    case 0:
      lua_pushnil(L);
      break;
    case 1:
      lua_pushboolean(L, 1);
      break;
    case 2:
      lua_pushboolean(L, 0);
      break;
    case 3: {
      uint32_t value = 0;
      for (int i = 0; i < 4; ++i) value |= uint32_t{in.next()} << (8 * i);
      lua_pushnumber(L, static_cast<int32_t>(value));
      break;
    }
    case 4:
      lua_pushnumber(L, 2147483648.0);
      break;
    case 5:
      lua_pushnumber(L, -2147483649.0);
      break;
    case 6:
      lua_pushnumber(L, 9007199254740992.0);
      break;
    case 7:
      lua_pushnumber(L, 9007199254740994.0);
      break;
    case 8:
      lua_pushnumber(L, std::nan(""));
      break;
    case 9:
      lua_pushnumber(L, HUGE_VAL);
      break;
    case 10:
      lua_pushnumber(L, -HUGE_VAL);
      break;
    case 11: {
      std::string text;
      for (uint8_t n = in.next(); n > 0 && !in.done(); --n)
        text.push_back(static_cast<char>(in.next()));
      lua_pushlstring(L, text.data(), text.size());
      break;
    }
    case 12:
      pushHandle(L, "Live", in.next(), true);
      break;
    case 13:
      pushHandle(L, "Live", in.next(), false);
      break;
    case 14:
      pushHandle(L, "Dead", in.next(), true);
      break;
    default:
      if (in.next() % 2 == 0)
        lua_newtable(L);
      else
        fuzz::pushItemTable(L, [&] { return in.next(); });
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Scene* root = fuzz::freshEngine();
  LuaControl* lua = fuzz::freshLua();
  const size_t liveBefore = engine::LuaObjcet::size();
  CppLua::getInstance();
  World::SetScene(root);
  setWorldWindows(World::getInstance());
  RegistLuaUI();
  RegistLuaOtherUI();
  RegisterLuaChat();
  RegisterLuaNet();
  fuzz::openTradeWindows();
  lua_State* L = lua->GetLuaState();
  FUZZ_CHECK(luaL_dostring(L, kScript) == 0);
  FUZZ_CHECK(luaL_dostring(L, kChatScript) == 0);
  engine::Director::getInstance()->tick(1.0f / 60);
  const std::vector<std::string> names = bindingNames(L);
  FUZZ_CHECK(!names.empty());
  for (const fuzz::Record& r : fuzz::readRecords(data, size)) {
    if (r.type == 255) {
      engine::Director::getInstance()->tick(1.0f / 60);
      continue;
    }
    if (r.type == 254) {
      fuzz::deliverTradeAnswer(r.bytes);
      continue;
    }
    const int top = lua_gettop(L);
    const std::string& name = names[r.type % names.size()];
    lua_getglobal(L, name.c_str());
    Reader in{r.bytes};
    int arguments = 0;
    while (!in.done() && arguments < static_cast<int>(kMostArguments)) {
      pushArgument(L, in);
      ++arguments;
    }
    const bool failed = lua_pcall(L, arguments, LUA_MULTRET, 0) != 0;
    const bool miniMap = name == "UI_MiniMapCreate" && lua_isstring(L, -1) &&
                         std::string(lua_tostring(L, -1)).rfind(name + ": argument 7", 0) == 0;
    FUZZ_CHECK(!failed || miniMap || raisesByDesign(L) || mayRaise(name));
    lua_settop(L, top);
  }
  engine::Director::getInstance()->tick(1.0f / 60);
  World::getInstance()->BindHorizontalZoetrope(nullptr);
  World::getInstance()->BindVerticalZoetrope(nullptr);
  World::SetScene(nullptr);
  setWorldWindows(nullptr);
  engine::Director::getInstance()->reset();
  fuzz::closeTradeWindows();
  CppLua::destroyInstance();
  // The chat's history, bound names and the bag's order outlive a state.
  ChatMgr::getInstance()->Destroy();
  strLiteAddFunc.clear();
  strAddFunc.clear();
  strDelFunc.clear();
  PackageManager::getInstance()->_mapItemOrder.clear();
  FUZZ_CHECK(engine::LuaObjcet::size() == liveBefore);
  fuzz::quietLog().endInput();
  return 0;
}
