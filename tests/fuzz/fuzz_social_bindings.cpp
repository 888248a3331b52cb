// The guild, friend and private-talk, team and mail globals called with
// any Lua values, with the test server's guild, team, friend and mail
// answers arriving between the calls through a real connection. Each
// record either calls one of these globals (in name order) with arguments
// built from its bytes, or, with type 254, has the server send one of its
// answers (the first byte picks the message, the rest is its body).
// Nothing may crash, touch freed memory or raise a Lua error.
//
// Arguments are read one kind byte at a time (modulo 10): 0 nil, 1 true,
// 2 a 32-bit integer (next 4 bytes), 3 2^40 + 5, 4 -1, 5 NaN, 6 a byte
// string (length byte, then its bytes), 7 a table of integer keys (next
// byte: how many, up to 15), 8 the decimal text of 2^32, 9 +inf; at most
// 8 arguments.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Base/message_id.h"
#include "Email/EmailMgr.h"
#include "FreshStart.h"
#include "GameLogic/TeamMgr.h"
#include "Script/Bindings/Registrations.h"
#include "Social/GuildMgr.h"
#include "Social/SecretMgr.h"
#include "Social/SocialMgr.h"
#include "support/GuildMessages.h"
#include "support/ManagerFaces.h"

namespace {

constexpr size_t kMostArguments = 8;

const char* const kAnswers[] = {"NET_SIS_get_all_guild_info",  "NET_SIS_guild_get_all_member",
                                "NET_SIS_query_guild_recruit", "NET_SIS_get_role_init_state_guild",
                                "NET_SIS_guild_join_request",  "NET_SIS_invite_join_team",
                                "NET_SIS_apply_join_team",     "NET_SIS_send_map_team_info",
                                "NET_CIS_make_friend_request", "NET_SIS_send_friend_list",
                                "NET_SIS_send_enemy_list",     "NET_SIS_get_own_mail",
                                "NET_SIS_get_own_mail_ex",     "NET_SIS_get_mail_item",
                                "NET_SIS_role_get_some_name"};
constexpr size_t kAnswerCount = sizeof kAnswers / sizeof kAnswers[0];

std::set<std::string> cFunctions(lua_State* L) {
  std::set<std::string> names;
  lua_pushnil(L);
  while (lua_next(L, LUA_GLOBALSINDEX) != 0) {
    if (lua_type(L, -2) == LUA_TSTRING && lua_iscfunction(L, -1)) names.insert(lua_tostring(L, -2));
    lua_pop(L, 1);
  }
  return names;
}

struct Reader {
  const fuzz::Bytes& bytes;
  size_t at = 0;
  bool done() const { return at >= bytes.size(); }
  uint8_t next() { return at < bytes.size() ? bytes[at++] : 0; }
};

void pushArgument(lua_State* L, Reader& in) {
  switch (in.next() % 10) {
    case 0:
      lua_pushnil(L);
      break;
    case 1:
      lua_pushboolean(L, 1);
      break;
    case 2: {
      uint32_t value = 0;
      for (int i = 0; i < 4; ++i) value |= uint32_t{in.next()} << (8 * i);
      lua_pushnumber(L, static_cast<int32_t>(value));
      break;
    }
    case 3:
      lua_pushnumber(L, 1099511627781.0);
      break;
    case 4:
      lua_pushnumber(L, -1);
      break;
    case 5:
      lua_pushnumber(L, std::nan(""));
      break;
    case 6: {
      std::string text;
      for (uint8_t n = in.next(); n > 0 && !in.done(); --n)
        text.push_back(static_cast<char>(in.next()));
      lua_pushlstring(L, text.data(), text.size());
      break;
    }
    case 7: {
      lua_newtable(L);
      for (int n = in.next() % 16, i = 0; i < n; ++i) {
        lua_pushnumber(L, static_cast<int8_t>(in.next()));
        lua_pushboolean(L, 1);
        lua_settable(L, -3);
      }
      break;
    }
    case 8:
      lua_pushstring(L, "4294967296");
      break;
    default:
      lua_pushnumber(L, HUGE_VAL);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testnet::ServerLink& server = fuzz::serverLink();
  fuzz::freshEngine();
  LuaControl* lua = fuzz::freshLua();
  static testfaces::RecordedFaces faces;
  faces.clear();
  faces.localId = 1;
  faces.registerAll();
  GuildMgr::getInstance()->init();
  SocialMgr::getInstance()->Init();
  TeamMgr::getInstance()->Init();
  EmailMgr::getInstance()->Init();
  lua_State* L = lua->GetLuaState();
  const std::set<std::string> before = cFunctions(L);
  RegistLuaTeamData();
  RegisterLuaSocialData();
  RegisterLuaGuild();
  RegisterLuaEmail();
  std::vector<std::string> names;
  for (const std::string& name : cFunctions(L))
    if (!before.count(name)) names.push_back(name);
  FUZZ_CHECK(names.size() == 114);
  for (const fuzz::Record& r : fuzz::readRecords(data, size)) {
    if (r.type == 254) {
      if (r.bytes.empty()) continue;
      const fuzz::Bytes body(r.bytes.begin() + 1, r.bytes.end());
      FUZZ_CHECK(server.deliver(
          {testserver::message(message_id_crc(kAnswers[r.bytes[0] % kAnswerCount]), body)}));
      continue;
    }
    const int top = lua_gettop(L);
    lua_getglobal(L, names[r.type % names.size()].c_str());
    Reader in{r.bytes};
    int arguments = 0;
    while (!in.done() && arguments < static_cast<int>(kMostArguments)) {
      pushArgument(L, in);
      ++arguments;
    }
    FUZZ_CHECK(lua_pcall(L, arguments, LUA_MULTRET, 0) == 0);
    lua_settop(L, top);
  }
  EmailMgr::getInstance()->Destroy();
  TeamMgr::getInstance()->Destroy();
  SocialMgr::getInstance()->Destroy();
  GuildMgr::getInstance()->destroy();
  SecretMgr::getInstance()->m_mapSecretTalkData.clear();
  SecretMgr::getInstance()->m_deqPlayerID.clear();
  testfaces::RecordedFaces::unregisterAll();
  fuzz::quietLog().endInput();
  return 0;
}
