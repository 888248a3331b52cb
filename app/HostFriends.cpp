// The host's friends: what a player does in the friend window of the
// sample's Friend.lua (open it, add Lin, accept the request box, ask where
// a foe stands, ask for the role's card) and what the window then holds:
// the lists with their names, the log-in of a friend, the foe's place, the
// charm the flowers brought and the card. The window is closed again at
// the end.
#include <cstddef>
#include <cstring>
#include <lua.hpp>
#include <string>
#include <vector>

#include "GameLogic/NameMgr2.h"
#include "HostJob.h"
#include "Role/ERoleAttribute.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "Script/LuaControl.h"
#include "Script/LuaEventManage.h"
#include "Social/SocialMgr.h"

namespace {

constexpr uint32_t kLin = 9001;
constexpr uint32_t kMei = 9002;

void trace(const std::string& line) { hostTrace(line); }

SocialMgr* social() { return SocialMgr::getInstance(); }

// A chunk of the window's script, as its buttons run them.
void run(const std::string& chunk) {
  lua_State* L = LuaControl::GetInstance()->GetLuaState();
  if (!L) return;
  const int top = lua_gettop(L);
  if (luaL_dostring(L, chunk.c_str()) != 0) trace("friends: the script failed: " + chunk);
  lua_settop(L, top);
}

// The foe's place the window keeps; empty before it came.
std::string foeShown() {
  lua_State* L = LuaControl::GetInstance()->GetLuaState();
  if (!L) return {};
  const int top = lua_gettop(L);
  std::string shown;
  lua_getglobal(L, "Friend");
  if (lua_istable(L, -1)) {
    lua_getfield(L, -1, "foe");
    if (lua_isstring(L, -1)) shown = lua_tostring(L, -1);
  }
  lua_settop(L, top);
  return shown;
}

std::string nameOf(const WCHAR (&field)[kSocialNameLen]) {
  std::string name;
  for (WCHAR unit : field) {
    if (unit == 0) break;
    name += unit < 0x80 ? static_cast<char>(unit) : '?';
  }
  return name;
}

template <class List, class Name>
bool named(const List& list, Name name) {
  for (const auto& entry : list)
    if (name(entry).empty()) return false;
  return true;
}

bool listsNamed() {
  return !social()->m_friend_vector.empty() &&
         named(social()->m_friend_vector,
               [](const tagFriendInfo_& f) { return nameOf(f.friendName); }) &&
         named(social()->m_black_vector,
               [](const tagBlackInfo_& b) { return nameOf(b.blackName); }) &&
         named(social()->m_Foe_Deque, [](const tagFoeInfo_& f) { return nameOf(f.FoeName); });
}

// "friends: Mei (offline), Lin (online); black list: none; foes: Mei".
std::string lists() {
  std::string line = "friends:";
  const char* sep = " ";
  for (const tagFriendInfo_& f : social()->m_friend_vector) {
    line += sep + nameOf(f.friendName) + (f.bOnline ? " (online)" : " (offline)");
    sep = ", ";
  }
  line += "; black list:";
  if (social()->m_black_vector.empty()) line += " none";
  sep = " ";
  for (const tagBlackInfo_& b : social()->m_black_vector) {
    line += sep + nameOf(b.blackName);
    sep = ", ";
  }
  line += "; foes:";
  if (social()->m_Foe_Deque.empty()) line += " none";
  sep = " ";
  for (const tagFoeInfo_& f : social()->m_Foe_Deque) {
    line += sep + nameOf(f.FoeName);
    sep = ", ";
  }
  return line;
}

// A text of the packed card, read through an aligned copy.
std::string cardText(const tagRoleSocialInfo& card, size_t offset, size_t units) {
  std::vector<WCHAR> field(units);
  std::memcpy(field.data(), reinterpret_cast<const unsigned char*>(&card) + offset,
              units * sizeof(WCHAR));
  std::string text;
  for (WCHAR unit : field) {
    if (unit == 0) break;
    text += unit < 0x80 ? static_cast<char>(unit) : '?';
  }
  return text;
}

int64_t charm() {
  LocalPlayer* me = RoleManager::getInstance()->getLocalPlayer();
  return me ? me->getAttribute(ERA_MEILI_POINT) : 0;
}

bool friendNamed(uint32_t id) {
  for (const tagFriendInfo_& f : social()->m_friend_vector)
    if (f.uFriendID == id) return !nameOf(f.friendName).empty();
  return false;
}

}  // namespace

bool HostJob::friends() {
  // The window waits out a lost connection: the world comes back whole.
  if (m_lost) return false;
  switch (m_friendsAct) {
    case 0:
      LuaControl::GetInstance()->ToExeFile("Script/Friend.lua");
      run("Friend.Open()");
      m_friendsCharm = charm();
      trace("friends: the friend window opens and asks for its friends' states");
      social()->UpdateFriendsState();
      m_friendsAct = 1;
      return false;
    case 1: {
      // Lin's name asked as the add button's name field would show it.
      std::string lin;
      if (!listsNamed() || !NameMgr2::getInstance()->queryName(kLin, lin)) return false;
      trace(lists());
      trace("friends: the window asks " + lin + " to be a friend");
      run("Friend.Add()");
      m_friendsAct = 2;
      return false;
    }
    case 2:
      if (!friendNamed(kLin)) return false;
      trace("friends: Lin is a friend");
      m_friendsAct = 3;
      return false;
    case 3: {
      const AddFriendAsk* ask = social()->GetAskFiendData(false);
      if (!social()->friend_is_online(kMei) || !ask) return false;
      // The new friend's record takes the name the name service holds.
      std::string asker;
      if (!NameMgr2::getInstance()->queryName(ask->iRoleID, asker)) return false;
      trace("friends: Mei is online");
      trace("friends: " + ask->strName + " (" + std::to_string(ask->iRoleID) +
            ") asks to be a friend; the window accepts");
      m_friendsAsker = ask->iRoleID;
      run("Friend.Accept()");
      m_friendsAct = 4;
      return false;
    }
    case 4:
      if (!friendNamed(m_friendsAsker)) return false;
      trace(lists());
      trace("friends: the window asks where foe " + std::to_string(kMei) + " stands");
      run("Friend.FindFoe(" + std::to_string(kMei) + ")");
      m_friendsAct = 5;
      return false;
    case 5: {
      const std::string foe = foeShown();
      if (foe.empty() || charm() == m_friendsCharm) return false;
      trace("friends: " + foe);
      trace("friends: flowers came; charm " + std::to_string(m_friendsCharm) + " -> " +
            std::to_string(charm()));
      trace("friends: the window asks for the role's card");
      social()->InitRoleSocialData();
      m_friendsAct = 6;
      return false;
    }
    case 6: {
      const tagRoleSocialInfo& card = social()->m_RoleSocialData;
      const std::string city = cardText(card, offsetof(tagRoleSocialInfo, chCity), 7);
      if (city.empty()) return false;
      trace("friends: the role's card: star " + std::to_string(card.byStar) + ", city " + city +
            ", signature '" + cardText(card, offsetof(tagRoleSocialInfo, bySignature), 31) + "'");
      run("Friend.Close()");
      LuaEventManage::getInstance()->Unregister("Friend");
      trace("friends: the friend window closes");
      m_friendsAct = 7;
      return true;
    }
    default:
      return true;
  }
}
