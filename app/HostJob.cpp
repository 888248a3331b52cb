/*
 * Plays a planned session in the game client and traces what the client shows on the way. The
 * constructor hooks the job to the connection, the network messages and the role events; their
 * handlers mostly trace, count and set flags. The frame call does the rest: it passes the front
 * screens, compares the client's state with what was told last, and then carries out the current
 * step of the plan. Milestones go through one recorder that also informs the observer. A failure
 * text or the exit flag stops the frame work for good.
 */
#include "HostJob.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "Act/CActorRole.h"
#include "Base/message_id.h"
#include "Effect/CEffectFont.h"
#include "Effect/EffectFontCache.h"
#include "Framework/ClientUpdate.h"
#include "Framework/LoginMgr.h"
#include "Framework/RandomName.h"
#include "Framework/SelectRoleMgr.h"
#include "Framework/World.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/ZrAnimationCache.h"
#include "GameUI/MessageBoxUi.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "GameUI/Scene/SceneLogin.h"
#include "GameUI/Scene/SceneSelectRole.h"
#include "GameUI/Scene/SceneServerList.h"
#include "GameUI/Scene/UpdateScene.h"
#include "GameUI/ToolTip.h"
#include "Map/CCTMXTiledMapFast.h"
#include "Map/MapManager.h"
#include "Role/ERoleAttribute.h"
#include "Role/LocalPlayer.h"
#include "Role/Player.h"
#include "Role/RoleManager.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "Socket/c_tcp_client.h"
#include "Sound/AudioPlayer.h"
#include "Sound/CSoundMgr.h"
#include "Utils/UIHelper.h"
#include "Utils/Uitls.h"
#include "Utils/UitlsNatives.h"
#include "ZrExtend/LuaProgressFrameUI.h"
#include "ZrExtend/MultiText.h"
#include "ZrExtend/TouchText.h"
#include "ZrExtend/VerticalMsgBoardUI.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrLayer.h"
#include "ZrExtend/ZrProgressTimer.h"
#include "platform/android/JavaSide.h"
#include "platform/android/Log.h"
#include "platform/android/SecureStore.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/Event.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/TouchInput.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/sprites/Sprite.h"
#include "platform/engine/textures/Image.h"

namespace {

using android::LogPriority;

constexpr const char* kApplicationId = "com.kelvgame.client";
constexpr const char* kVersion = "1.0.0";
// The phone's network as the Java side reports it.
constexpr const char* kNetwork = "1|3|";
// A tap waits this long for its walk to start before the next one; more
// than the double-tap delay, so two taps never cancel each other.
constexpr uint32_t kTapGapMs = 1500;
// Frames the job waits, once the plan is done, for what the server sends
// on the last map and with the loader queues empty.
constexpr int kQuietFrames = 60;
// The login screen's music in the sound table.
constexpr int kLoginMusic = 1;

// The messages the summary counts.
constexpr const char* kWatched[] = {
    "NET_SIS_goto_new_map",      "NET_SIS_synchronize_walk", "NET_SIS_get_remote_role_state",
    "NET_SIS_remove_remote",     "NET_SIS_role_hp_change",   "NET_SIS_role_hp_change_ex",
    "NET_SIS_change_role_level", "NET_SIS_change_role_exp",  "NET_SIS_change_role_exp_ex",
    "NET_SIS_role_dead",         "NET_SIS_role_revive",      "NET_SIS_SendAll_Trigger",
    "NET_SIS_json_base_msg",
};

// The skill book's messages the trace follows.
constexpr const char* kSkillLists[] = {"NET_SIS_get_role_init_state_skill",
                                       "NET_SIS_get_role_init_state_skill_ex"};
constexpr const char* kSkillNews[] = {"NET_SIS_add_skill", "NET_SIS_add_skill_ex",
                                      "NET_SIS_update_skill", "NET_SIS_update_skill_ex"};
// Read for which items come as fresh drops.
constexpr const char* kGroundReports[] = {"NET_SIS_synchronize_item",
                                          "NET_SIS_synchronize_item_batch"};

void trace(const std::string& line) { hostTrace(line); }

const char* stage_name(SCENE_TYPE stage) { return hostStageName(stage); }

}  // namespace

// The line is passed as an argument of "%s" and not as the format, since a percent sign in a name
// or a chat text would otherwise be read as a conversion.
void hostTrace(const std::string& line) {
  android::log_print(LogPriority::Info, "host", "%s", line.c_str());
}

// These words also become file names: screenshot() takes out the spaces, so "server list" is saved
// as "serverlist.jpg".
const char* hostStageName(SCENE_TYPE stage) {
  switch (stage) {
    case ET_Hello:
      return "splash";
    case ET_Update:
      return "update";
    case ET_ServerList:
      return "server list";
    case ET_Login:
      return "login";
    case ET_SelectRole:
      return "role selection";
    case ET_World:
      return "world";
    default:
      return "none";
  }
}

namespace {

// "the role", or the kind and the id: "monster 8002".
std::string role_kind(const Role& role) {
  // The class is tested before the kind, so the player's own role is told without an id and is not
  // mixed up with other players.
  if (dynamic_cast<const LocalPlayer*>(&role)) return "the role";
  std::string kind;
  switch (role._creatureType) {
    case CT_PLAYER:
      kind = "player";
      break;
    case CT_MONSTER:
      kind = "monster";
      break;
    case CT_Gather:
      kind = "gatherable";
      break;
    case CT_NPC:
      kind = "NPC";
      break;
    default:
      kind = "role";
      break;
  }
  return kind + " " + std::to_string(role._id);
}

}  // namespace

namespace {

// The steps named by a word alone: "MAP:items" and the like.
const HostWalk::Kind* namedStep(const char* text, unsigned& map) {
  // Static, because the returned pointer leads into this table and is read after the function has
  // returned.
  static constexpr struct {
    const char* word;
    HostWalk::Kind kind;
  } kNamed[] = {{"items", HostWalk::Items},       {"potions", HostWalk::Potions},
                {"stall", HostWalk::Stall},       {"trade", HostWalk::Trade},
                {"market", HostWalk::Market},     {"reward", HostWalk::Reward},
                {"mall", HostWalk::Mall},         {"titles", HostWalk::Titles},
                {"newequip", HostWalk::NewEquip}, {"inspect", HostWalk::Inspect},
                {"shop", HostWalk::Shop},         {"team", HostWalk::Team},
                {"menu", HostWalk::Menu},         {"bag", HostWalk::Bag},
                {"widgets", HostWalk::Widgets},   {"guild", HostWalk::Guild},
                {"friends", HostWalk::Friends},   {"mail", HostWalk::Mail},
                {"npctalk", HostWalk::NpcTalk},   {"settings", HostWalk::Settings},
                {"recharge", HostWalk::Recharge}, {"screenshot", HostWalk::Screenshot},
                {"autoplay", HostWalk::AutoPlay}, {"maps", HostWalk::Maps},
                {"chat", HostWalk::Chat},         {"npclist", HostWalk::NpcList}};
  for (const auto& named : kNamed) {
    int used = 0;
    // For "items" the format is "%u:items%n". On "3:stall" the scan still returns 1 for the
    // number, but %n is not reached and used stays 0. On "3:itemsx" used is 7 and the character
    // there is not the end, so that text is refused too.
    const std::string format = std::string("%u:") + named.word + "%n";
    if (std::sscanf(text, format.c_str(), &map, &used) == 1 && used > 0 && text[used] == 0)
      return &named.kind;
  }
  // The map number may have been written even without a match. That does no harm, as the patterns
  // tried afterwards write it again or the whole text is refused.
  return nullptr;
}

}  // namespace

// Reads one step of the plan by trying one pattern after another, and returns true only when a
// pattern covers the whole text and its values are in range.
bool hostPlanStep(const char* text, HostWalk& step) {
  // The scan would take a sign before a number and skip blanks, so "+3:10,12" would pass as
  // "3:10,12". Such texts are refused beforehand.
  if (std::strchr(text, '-') || std::strchr(text, '+') || std::strchr(text, ' ')) return false;
  HostWalk out;
  int x = -1, y = -1, used = 0;
  unsigned id = 0;
  // The scan is an argument, so it has run before the body reads used. "3:10,12" gives 3 numbers
  // and used 7, which is the end of the text. %n is not counted among the matches, so the end has
  // to be checked apart. used goes back to 0 before each further pattern, so no length is left
  // from an earlier try.
  const auto whole = [&](int matched, int wanted) { return matched == wanted && text[used] == 0; };
  if (whole(std::sscanf(text, "%u:%d,%d%n", &out.map, &x, &y, &used), 3)) {
    out.kind = HostWalk::Walk;
  } else if (used = 0, whole(std::sscanf(text, "%u:trigger:%d,%d%n", &out.map, &x, &y, &used), 3)) {
    out.kind = HostWalk::Trigger;
  } else if (used = 0, whole(std::sscanf(text, "%u:monster:%u%n", &out.map, &id, &used), 2)) {
    out.kind = HostWalk::Fight;
    out.monster = id;
    // 0 stands for no selected role in this job, so it cannot name a monster.
    if (id == 0) return false;
  } else if (const HostWalk::Kind* named = namedStep(text, out.map)) {
    out.kind = *named;
  } else if (used = 0, whole(std::sscanf(text, "%u:battle:%u%n", &out.map, &id, &used), 2)) {
    out.kind = HostWalk::Battle;
    // The upper bound also keeps the count within the range of int for the cast below.
    if (id == 0 || id > 1000000) return false;
    out.kills = static_cast<int>(id);
  } else if (used = 0, whole(std::sscanf(text, "%u:hud:%u%n", &out.map, &id, &used), 2)) {
    out.kind = HostWalk::Hud;
    if (id == 0 || id > 1000000) return false;
    out.kills = static_cast<int>(id);
  } else {
    return false;
  }
  const bool tiled = out.kind == HostWalk::Walk || out.kind == HostWalk::Trigger;
  // m_map is 0 until the first map is entered, so a step on map 0 could not start. The tile is
  // checked only for the kinds that carry one.
  if (out.map == 0 || (tiled && (x < 0 || y < 0))) return false;
  if (tiled) out.tile = CCMapPoint(x, y);
  // Copied at the very end, so a refused text leaves the caller's step as it was.
  step = out;
  return true;
}

std::string hostRoleName(const Role& role) {
  const std::string name = role.getNameUtf8();
  return role_kind(role) + (name.empty() ? "" : " " + name);
}

// Gives an empty line as long as the look is not ready to be told. follow_looks drops empty lines
// and asks again on its next pass.
std::string hostLookLine(const Role& role) {
  const CActorRole* body = role._pActorBody[Role::RO_Body];
  if (!body || body->_key.empty()) return {};
  const std::string kind = role_kind(role);
  const std::string name = role.getNameUtf8();
  // Another player's name comes by its own query: its look waits for it.
  if (name.empty() && role._creatureType == CT_PLAYER && !dynamic_cast<const LocalPlayer*>(&role))
    return {};
  return kind + (name.empty() ? "" : " " + name) + ": body package " + body->_key;
}

// Compares two lists of buff ids and tells the new ones first, then the ended ones. From {1, 2} to
// {2, 3, 3} it gives one line for 3 on the player and one for 1 ended. Doubles within a list are
// told once, and an id without a name is told by its number alone.
std::vector<std::string> hostBuffLines(const std::vector<int>& before,
                                       const std::vector<int>& after,
                                       const std::function<std::string(int)>& name) {
  const auto in = [](const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
  };
  const auto told = [&](int id) {
    const std::string text = name(id);
    return "buff " + std::to_string(id) + (text.empty() ? "" : " " + text);
  };
  std::vector<std::string> lines;
  std::set<int> seen;
  for (int id : after)
    if (!in(before, id) && seen.insert(id).second) lines.push_back(told(id) + " on the player");
  for (int id : before)
    if (!in(after, id) && seen.insert(id).second)
      lines.push_back(told(id) + " ended on the player");
  return lines;
}

namespace {

// The offset counts from the start of the message struct, the same base that size is compared
// with. A message too short for the field gives 0. Copying the bytes avoids a read through a
// pointer that may not be aligned.
uint32_t u32_at(const s_net_cmd* cmd, size_t offset) {
  uint32_t value = 0;
  if (cmd->size >= offset + 4)
    std::memcpy(&value, reinterpret_cast<const char*>(cmd) + offset, sizeof value);
  return value;
}

float f32_at(const s_net_cmd* cmd, size_t offset) {
  float value = 0;
  if (cmd->size >= offset + 4)
    std::memcpy(&value, reinterpret_cast<const char*>(cmd) + offset, sizeof value);
  return value;
}

// A label's glyphs as words: "word 1", then the sign and digits and their
// colour set ("-120 in yellow").
std::string number_text(const std::vector<std::string>& glyphs) {
  std::string word, number, colour;
  for (const std::string& name : glyphs) {
    // A name is cut by position: six characters of prefix, the set up to the last slash, the
    // glyph, and four characters at the end. With 20 characters and the slash at index 14, the set
    // is characters 6 to 13 and the glyph is the one at 15.
    const size_t slash = name.rfind('/');
    const std::string set = name.substr(6, slash == std::string::npos ? 0 : slash - 6);
    const std::string glyph = name.substr(slash + 1, name.size() - slash - 5);
    if (set == "words") {
      // Only what follows the first underscore is kept. Without an underscore the search result
      // plus one wraps to 0, and the whole glyph name is taken.
      word = "word " + glyph.substr(glyph.find('_') + 1);
    } else {
      number += glyph;
      // The last sign or digit decides the colour told for the whole number.
      colour = set;
    }
  }
  if (number.empty()) return word;
  return (word.empty() ? "" : word + " ") + number + " in " + colour;
}

// The role whose position is nearest the point.
uint32_t role_under(const engine::Vec2& point) {
  RoleManager* roles = RoleManager::getInstance();
  uint32_t nearest = 0;
  float best = 0;
  // nearest is 0 until a first role is taken, so best is not compared before it has a value. Only
  // a smaller distance replaces the choice, so on a tie the role looked at first stays, and the
  // local player comes first. Without a role the result is 0.
  auto consider = [&](const Role* role) {
    if (!role) return;
    const float d = role->getPosition().getDistance(point);
    if (nearest == 0 || d < best) {
      nearest = role->_id;
      best = d;
    }
  };
  consider(roles->getLocalPlayer());
  for (const auto& [id, role] : roles->getRoleMap()) consider(role);
  return nearest;
}

std::string tile_text(const CCMapPoint& tile) {
  return std::to_string(tile._X) + "," + std::to_string(tile._Y);
}

c_tcp_client& client() { return c_tcp_client::getSingleton(); }

// Null as long as the role has not come, so callers test it or run after a method that did.
LocalPlayer* player() { return RoleManager::getInstance()->getLocalPlayer(); }

// The map is open, loaded and no change runs.
bool map_ready() {
  const MapManager* maps = MapManager::getInstance();
  const CCTMXTiledMapFast* map = maps->getMap();
  return map && map->isLoadOK() && maps->getCurMapId() != 0 && !World::getInstance()->_gotoNewMap;
}

}  // namespace

void hostWiring(const std::string& resources, const std::string& writable,
                const std::string& camera) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setDefaultResourceRootPath(std::filesystem::absolute(resources).string());
  files->setWritablePath(std::filesystem::absolute(writable).string());
  // Without a camera folder the writable folder takes its place. The paths are made absolute, so a
  // later change of the working directory does not move them.
  const std::string folder = std::filesystem::absolute(camera.empty() ? writable : camera).string();
  files->createDirectory(folder);
  utility_handler::setCameraPath(folder.c_str());
  utility_handler::setapplicationId(kApplicationId);
  utility_handler::setVersionPhone(kVersion);
  android::JavaSide::instance().setText("GetSignalStrength", kNetwork);
  // The phone's keystore stands here as a file of its own in the writable
  // folder, so a saved password outlives the process, never in the settings.
  android::SecureStore::instance().useFile(std::filesystem::absolute(writable).string() +
                                           "/SecureStore.dat");
}

// Each registration below hands out this object's address, so the destructor has to take back the
// same names with the same methods. Whoever adds a message here adds it there too. The plan has
// been moved into m_plan, which is the one to use from here on.
HostJob::HostJob(HostPlan plan, Observer observer)
    : m_plan(std::move(plan)), m_observer(std::move(observer)) {
  client()._sig_connected.connect(this, &HostJob::on_connected);
  client()._sig_disconnected.connect(this, &HostJob::on_disconnected);
  client().register_net_cmd("NET_L2C_proof_result", this, &HostJob::on_proof);
  client().register_net_cmd("NET_SIS_join_game", this, &HostJob::on_join);
  client().register_net_cmd("NET_SIS_enum_role", this, &HostJob::on_list);
  client().register_net_cmd("NET_SIS_create_role", this, &HostJob::on_created);
  client().register_net_cmd("NET_SIS_select_role", this, &HostJob::on_choice);
  client().register_net_cmd("NET_SIS_get_role_init_state_att", this, &HostJob::on_state);
  client().register_net_cmd("NET_SIS_get_role_init_state_att_ex", this, &HostJob::on_state);
  for (const char* name : kWatched) client().register_net_cmd(name, this, &HostJob::on_watched);
  client().register_net_cmd("NET_SIS_move_failed", this, &HostJob::on_refused);
  client().register_net_cmd("NET_SIS_trigger_unlock", this, &HostJob::on_unlock);
  for (const char* name : kSkillLists)
    client().register_net_cmd(name, this, &HostJob::on_skill_list);
  for (const char* name : kSkillNews)
    client().register_net_cmd(name, this, &HostJob::on_skill_news);
  client().register_net_cmd("NET_SIS_skill", this, &HostJob::on_cast);
  client().register_net_cmd("NET_SIS_start_skill_cooldwon", this, &HostJob::on_cooldown);
  for (const char* name : kGroundReports)
    client().register_net_cmd(name, this, &HostJob::on_ground_report);
  client().register_net_cmd("NET_SIS_role_pickup_item", this, &HostJob::on_pickup);
  client().register_net_cmd("NET_SIS_use_item", this, &HostJob::on_use);
  client().register_net_cmd("NET_SIS_get_sign_reward", this, &HostJob::on_sign_reward);
  client().register_net_cmd("NET_SIS_role_day_claer", this, &HostJob::on_day_counters);
  client().register_net_cmd("NET_SIS_mall_buy_item", this, &HostJob::on_mall_result);
  client().register_net_cmd("NET_SIS_role_extern_value", this, &HostJob::on_growth);
  // The player keeps the damage numbers on.
  AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(EAutoGame_Hurt, 1);
  engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
  // Both events lead to choose(): the list of roles first, and the answer to a new role again,
  // when the list is no longer empty and a role can be chosen.
  events->addCustomEventListener("EVENT_ENUM_ROLE", [this](engine::EventCustom*) { choose(); });
  events->addCustomEventListener("EVENT_CREATE_ROLE", [this](engine::EventCustom*) { choose(); });
}

// Mirrors the constructor, so that no message reaches the job after it is gone.
HostJob::~HostJob() {
  client()._sig_connected.disconnect(this, &HostJob::on_connected);
  client()._sig_disconnected.disconnect(this, &HostJob::on_disconnected);
  client().unregister_net_cmd("NET_L2C_proof_result", this, &HostJob::on_proof);
  client().unregister_net_cmd("NET_SIS_join_game", this, &HostJob::on_join);
  client().unregister_net_cmd("NET_SIS_enum_role", this, &HostJob::on_list);
  client().unregister_net_cmd("NET_SIS_create_role", this, &HostJob::on_created);
  client().unregister_net_cmd("NET_SIS_select_role", this, &HostJob::on_choice);
  client().unregister_net_cmd("NET_SIS_get_role_init_state_att", this, &HostJob::on_state);
  client().unregister_net_cmd("NET_SIS_get_role_init_state_att_ex", this, &HostJob::on_state);
  for (const char* name : kWatched) client().unregister_net_cmd(name, this, &HostJob::on_watched);
  client().unregister_net_cmd("NET_SIS_move_failed", this, &HostJob::on_refused);
  client().unregister_net_cmd("NET_SIS_trigger_unlock", this, &HostJob::on_unlock);
  for (const char* name : kSkillLists)
    client().unregister_net_cmd(name, this, &HostJob::on_skill_list);
  for (const char* name : kSkillNews)
    client().unregister_net_cmd(name, this, &HostJob::on_skill_news);
  client().unregister_net_cmd("NET_SIS_skill", this, &HostJob::on_cast);
  client().unregister_net_cmd("NET_SIS_start_skill_cooldwon", this, &HostJob::on_cooldown);
  for (const char* name : kGroundReports)
    client().unregister_net_cmd(name, this, &HostJob::on_ground_report);
  client().unregister_net_cmd("NET_SIS_role_pickup_item", this, &HostJob::on_pickup);
  client().unregister_net_cmd("NET_SIS_use_item", this, &HostJob::on_use);
  client().unregister_net_cmd("NET_SIS_get_sign_reward", this, &HostJob::on_sign_reward);
  client().unregister_net_cmd("NET_SIS_role_day_claer", this, &HostJob::on_day_counters);
  client().unregister_net_cmd("NET_SIS_mall_buy_item", this, &HostJob::on_mall_result);
  client().unregister_net_cmd("NET_SIS_role_extern_value", this, &HostJob::on_growth);
  engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
  // The listeners were added without keeping a handle, so they are removed by the name of their
  // event.
  events->removeCustomEventListeners("EVENT_ENUM_ROLE");
  events->removeCustomEventListeners("EVENT_CREATE_ROLE");
}

// One pass of the job. Front screens come first, then boxes, update and music, then the state of
// the world, and the player's acts last, so an act works on what has just been told. After a
// failure or the exit nothing runs any more.
void HostJob::frame() {
  if (!m_failure.empty() || m_exiting) return;
  const SCENE_TYPE stage = SceneManager::getInstance()->getCurScene();
  // A change of stage is handled before the screens, so m_nativeAct starts from 0 again when the
  // new stage's screens are worked on.
  if (stage != m_stage) enter(stage);
  if (!m_keyWordsTold && World::getInstance()->isReadKeyWords()) {
    m_keyWordsTold = true;
    trace("word filter: " + std::to_string(World::getInstance()->getKeyWordCount()) + " keywords");
  }
  engine::Scene* shown = engine::Director::getInstance()->getRunningScene();
  // The stage alone does not prove that its screen is running, so the class of the running scene
  // is tested too. The cast also gives null when there is no scene. m_confirmed keeps the server
  // from being chosen again on each frame.
  if (stage == ET_ServerList && !m_confirmed && dynamic_cast<SceneServerList*>(shown)) {
    if (scripted("SceneServerList")) {
      script_server_list();
    } else {
      // Called on every frame the screen is up; screenshot() itself lets only the first call of a
      // stage through.
      screenshot(stage);
      if (!m_plan.nativeScreens) choose_server();
    }
  }
  if (stage == ET_Login && dynamic_cast<SceneLogin*>(shown)) {
    if (scripted("SceneLogin"))
      script_login();
    else
      screenshot(stage);
  }
  if (stage == ET_SelectRole && dynamic_cast<SceneSelectRole*>(shown)) {
    if (scripted("SceneSelectRole"))
      script_roles();
    else
      screenshot(stage);
  }
  if (m_plan.nativeScreens) tap_native_front(stage);
  find_box();
  follow_update();
  follow_music();
  follow_mail_tip();
  // What the client shows is traced as it comes, a drop or not; the
  // restore after the drop, and the player's own acts, follow.
  if (stage == ET_World) follow_state();
  // Comes before world(), since a restore clears m_lost and the plan can then go on within the
  // same frame.
  follow_replay();
  if (stage == ET_World) world();
}

// Each count is added with a comma behind it and the last comma is taken off again, as in
// "messages: A 2, B 1 (3 in all)". If nothing was counted the text ends with the colon, and no
// character is removed.
std::string HostJob::summary() const {
  std::string text = "summary: " + std::to_string(m_steps.size()) + " steps, " +
                     std::to_string(m_drops) + " drops; messages:";
  int total = 0;
  for (const auto& [name, count] : m_watched) {
    text += " " + name + " " + std::to_string(count) + ",";
    total += count;
  }
  if (text.back() == ',') text.pop_back();
  return text + " (" + std::to_string(total) + " in all)";
}

// Records a milestone. It is stored before the observer is called, so the observer finds it as the
// last entry; drop_moment() reads that last entry as well. An empty observer is allowed.
void HostJob::step(HostStep::Kind kind, const std::string& line, unsigned map, CCMapPoint tile) {
  trace(line);
  m_steps.push_back({kind, line, map, tile});
  if (m_observer) m_observer(m_steps.back());
}

void HostJob::enter(SCENE_TYPE stage) {
  m_stage = stage;
  trace(std::string("stage: ") + stage_name(stage));
  m_nativeAct = 0;
  // Runs on each entry of the login stage, so coming back there logs in again.
  if (stage == ET_Login && !m_plan.nativeScreens) login();
}

// What the server list will do when the test server is chosen.
void HostJob::choose_server() {
  // Set before anything else, because frame() tests it and would otherwise choose the server
  // again.
  m_confirmed = true;
  trace("server list: choosing the test server " + address());
  LoginMgr::getInstance()->setSeverInfo("test", m_plan.host.c_str(),
                                        std::to_string(m_plan.port).c_str(), kVersion);
  SceneManager::getInstance()->backScene();
}

// The hot update's states and percents, as the update stage shows them.
void HostJob::follow_update() {
  // Indexed by the manager's state, so the names have to stay in the order of the state values,
  // with one for each state.
  static const char* const kNames[] = {
      "UNCHECKED",         "D_VERSION",     "CHECK_VERSION",  "D_SERVERLIST",
      "D_UPDATELIST",      "CHECK_UPDATE",  "DOWNLOAD_RES",   "DECOMPRESS",
      "DOWNLOAD_FAIL",     "UPDATE_FAIL",   "UPDATE_END",     "D_PRIVATE_MD5",
      "CHECK_PRIVATE_MD5", "D_PRIVATE_RES", "DECOMPRESS_RES", "UPDATE_PRIVATE_END"};
  auto* scene = dynamic_cast<UpdateScene*>(engine::Director::getInstance()->getRunningScene());
  if (!scene || !scene->getUpdateManager()) return;
  const UpdateManager* manager = scene->getUpdateManager();
  const int state = manager->getState();
  // Cut to a whole number, so steps within one percent do not each write a line.
  const int percent = static_cast<int>(manager->getPercent());
  if (state == m_updateState && percent == m_updatePercent) return;
  // Remembers whether the state itself is new. A later change of the percent within UPDATE_END
  // then does not repeat the closing line.
  const bool entered = state != m_updateState;
  m_updateState = state;
  m_updatePercent = percent;
  trace(std::string("update: ") + kNames[state] + " " + std::to_string(percent) + "%");
  if (entered && state == UPDATE_END)
    trace(manager->getDownLoadMax() == 0 ? "update: nothing to fetch, the files are current"
                                         : "update: " + std::to_string(manager->getDownLoadMax()) +
                                               " list entries after the fetch");
}

// The login music's road: asked for, downloaded when missing, started.
void HostJob::follow_music() {
  // The states go from Asked over Queued and Downloaded to Started, and the last one ends the
  // watch. A file that is already there goes from Asked straight to Started.
  if (m_music == Music::None || m_music == Music::Started) return;
  const std::string path = AudioPlayer::getSigletonPtr()->_lastMusicPath;
  const std::string file = engine::FileUtils::getInstance()->getWritablePath() + path;
  if (m_music == Music::Asked && !path.empty() && !std::filesystem::exists(file)) {
    m_music = Music::Queued;
    trace("login music: " + path + " is missing, queued for download");
  }
  // Only a file seen missing before is told as downloaded.
  if (m_music == Music::Queued && std::filesystem::exists(file)) {
    m_music = Music::Downloaded;
    trace("login music: " + path + " downloaded");
  }
  // The music counts as started when the engine names this very file as its background music, not
  // when it was asked for.
  if (!path.empty() && engine::AudioEngine::getInstance()->backgroundMusic() == file) {
    m_music = Music::Started;
    trace("login music: " + path + " started");
  }
}

// What the login screen will do: its music, then the typed account.
void HostJob::login() {
  // login() can run several times, but the music is asked for only once.
  if (m_music == Music::None) {
    m_music = Music::Asked;
    CSoundMgr::getHinstance()->playSoundBackGround(kLoginMusic);
  }
  trace("login: user " + m_plan.user + ", no channel platform");
  // The script's window logs in once its boxes are typed into.
  if (scripted("SceneLogin")) return;
  // The account has to be stored before onSeverLogin() starts the login.
  LoginMgr::getInstance()->setLoginInfo(m_plan.user, m_plan.password);
  trace("connecting to the login server " + address());
  LoginMgr::getInstance()->onSeverLogin();
}

// What the role screen will do: a new role when there is none, else the
// first one.
void HostJob::choose() {
  SelectRoleMgr* roles = SelectRoleMgr::getInstance();
  if (m_plan.nativeScreens) {
    // With native screens this only notes that the roles are listed; nothing is created or chosen
    // here.
    m_rolesListed = true;
    return;
  }
  if (m_chosen || scripted("SceneSelectRole")) return;
  if (roles->GetAllRoleInfo().empty()) {
    // After asking for a new role the method returns and waits for the event of its creation.
    // m_created keeps a second call with a list still empty from asking again.
    if (m_created) return;
    m_created = true;
    const std::string name = RandomName::getInstance()->GetName(true);
    trace("no role yet: creating \"" + name + "\", a warrior");
    roles->createRole(name, RTE_MWARRIOR, 0);
    return;
  }
  // From here on further role events change nothing, so the game is started only once.
  m_chosen = true;
  const unsigned id = roles->GetAllRoleInfo().front().id;
  step(HostStep::RoleChosen, "role chosen: " + std::to_string(id));
  roles->gameStart(static_cast<int>(id));
}

std::string HostJob::address() const { return m_plan.host + ":" + std::to_string(m_plan.port); }

// In the order the server sends them: who is in view, a revive before the
// HP it brings, the role's values, a death after the hit that led to it.
void HostJob::follow_state() {
  follow_map();
  follow_players();
  follow_looks();
  follow_numbers();
  LocalPlayer* me = player();
  // The methods below need a role on an entered map, and some of them, such as follow_buffs(), use
  // the player without testing for null again.
  if (!me || m_map == 0) return;
  follow_fight();
  follow_skills();
  follow_items();
  follow_loot();
  follow_potions();
  follow_stall();
  follow_trade();
  follow_market();
  follow_growth();
  follow_titles();
  follow_new_equip();
  follow_buffs();
  // m_dead still holds the value of the last pass until it is replaced below, so one change gives
  // one "died" or "revived". Code that runs in between sees the old value.
  const bool dead = me->getAttribute(ERA_DEAD) == 1;
  if (!dead && m_dead) step(HostStep::Revived, "revived");
  follow_attributes();
  follow_hud();
  follow_notices();
  follow_widgets();
  follow_tooltip();
  if (dead && !m_dead) step(HostStep::Died, "died");
  m_dead = dead;
  follow_windows();
}

void HostJob::world() {
  // While the connection is lost the job only watches; taps start again after the restore.
  if (m_lost) return;
  // Comes before walk(), which does nothing while the role is dead.
  answer_revive();
  if (m_map != 0) walk();
}

void HostJob::follow_map() {
  LocalPlayer* me = player();
  if (!me || !map_ready()) return;
  const unsigned map = MapManager::getInstance()->getCurMapId();
  if (map == m_map) return;
  const CCMapPoint tile = me->getMapTitlePoint();
  const bool first = m_map == 0;
  // walk() passes over the steps of maps in this set. A map stays in it even when the role comes
  // back, so the steps left open there are not taken up again.
  if (!first) m_left.insert(m_map);
  m_map = map;
  // A tap on the old map says nothing about this one, so the first tap here does not have to wait
  // for the gap.
  m_tapped = false;
  // On the first map the values are only taken over as a start, so follow_attributes() tells
  // changes and not the values the role came with.
  if (first) {
    m_hp = me->getAttribute(ERA_HP);
    m_maxHp = me->getAttribute(ERA_MaxHP);
    m_level = me->_level;
    m_exp = me->_curLevelExp;
    step(HostStep::EnteredMap, "entered map " + std::to_string(map) + " at " + tile_text(tile), map,
         tile);
    screenshot(ET_World);
  } else {
    step(HostStep::MapChanged, "map change to " + std::to_string(map) + " at " + tile_text(tile),
         map, tile);
  }
}

// The revive question is a script window: its "Revive" button closes it,
// and the host then asks for a revive in place.
void HostJob::answer_revive() {
  // Runs on every frame while the role is dead, and does something only when the question is
  // visible. After the tap it asks the world for the revive; m_dead changes later, when
  // follow_state() sees the role alive.
  if (!m_dead) return;
  CppLua* host = CppLua::getInstance();
  const ZrLayer* ask = host->GetUsedLayer("RelifeAskBox");
  if (!ask || !ask->isVisible()) return;
  tap_button("RelifeAskBox", "Revive");
  // Looked up again, because the tap may have closed the window and the pointer from before could
  // then be stale.
  ask = host->GetUsedLayer("RelifeAskBox");
  if (ask && ask->getParent() && ask->isVisible()) {
    trace("the revive question: the tap did not reach Revive");
    // The tap did not close the question, so it is closed directly. The revive below is asked for
    // in both cases.
    World::getInstance()->CloseReviveTips();
  }
  trace("reviving in place");
  World::getInstance()->slotReviveOk();
}

void HostJob::follow_attributes() {
  LocalPlayer* me = player();
  if (!me || m_map == 0) return;
  const int64_t hp = me->getAttribute(ERA_HP);
  const int64_t maxHp = me->getAttribute(ERA_MaxHP);
  // A fall from 100 to 80 of 120 is told as "HP 80/120 after a hit". A rise has no addition, and
  // neither has a fall to 0, which the death step explains.
  if (hp != m_hp || maxHp != m_maxHp)
    trace("HP " + std::to_string(hp) + "/" + std::to_string(maxHp) +
          (hp < m_hp && hp > 0 ? " after a hit" : ""));
  m_hp = hp;
  m_maxHp = maxHp;
  if (me->_level != m_level) trace("level " + std::to_string(me->_level));
  m_level = me->_level;
  if (me->_curLevelExp != m_exp) trace("experience " + std::to_string(me->_curLevelExp));
  m_exp = me->_curLevelExp;
}

// The HUD the main window's script builds, read from its bound widgets.
void HostJob::follow_hud() {
  CppLua* host = CppLua::getInstance();
  auto* text = dynamic_cast<ZrLabel*>(host->GetNode("MainUI", "hpText"));
  auto* bar = dynamic_cast<LuaProgressFrameUI*>(host->GetNode("MainUI", "hpBar"));
  if (!text || !bar || text->getString().empty()) return;
  // Text and bar are joined into one string, so a change of either alone is told as well.
  const std::string shown =
      text->getString() + ", bar " + std::to_string(bar->GetProgressPercent()) + " %";
  if (shown != m_hud) trace("HUD: HP " + shown);
  m_hud = shown;
}

namespace {

std::string colour_text(const engine::Color3B& c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// The words and links of a laid-out rich text, in drawing order, each with
// its colour.
void laid_out(const engine::Node* node, std::string& out) {
  for (const engine::Node* child : node->getChildren()) {
    const std::string sep = out.empty() ? "" : ", ";
    // A link is told by its caption and not entered further, or the caption would appear a second
    // time as a plain word.
    if (const auto* link = dynamic_cast<const TouchText*>(child)) {
      if (const auto* caption =
              dynamic_cast<const ZrLabel*>(link->getChildByTag(TouchText::kCaptionTag)))
        out += sep + "link '" + caption->getString() + "' in " + colour_text(caption->getColor());
      continue;
    }
    if (const auto* label = dynamic_cast<const ZrLabel*>(child);
        label && !label->getString().empty())
      out += sep + "'" + label->getString() + "' in " + colour_text(label->getColor());
    laid_out(child, out);
  }
}

// What the main window's script kept of the last notice link it was
// called for; empty before any.
std::string opened_notice_link() {
  lua_State* L = LuaControl::GetInstance()->GetLuaState();
  if (!L) return {};
  // One or two values are pushed below, depending on what is found. Going back to this height
  // leaves the stack balanced on either path.
  const int top = lua_gettop(L);
  std::string value;
  lua_getglobal(L, "NoticeLink");
  if (lua_istable(L, -1)) {
    lua_getfield(L, -1, "opened");
    // The text is copied while the value is still on the stack; the pointer Lua gives need not
    // stay valid after the value is removed. Numbers pass this test too and come out as text.
    if (lua_isstring(L, -1)) value = lua_tostring(L, -1);
  }
  lua_settop(L, top);
  return value;
}

}  // namespace

// The rising notices of the main window's board: a line is in its band
// once its top edge has risen above the band's foot, until it is hidden.
// A line is told as laid out when it comes in, and the host taps its first
// link that calls the scripts, as a player would.
void HostJob::follow_notices() {
  auto* board =
      dynamic_cast<VerticalMsgBoardUI*>(CppLua::getInstance()->GetNode("MainUI", "notices"));
  if (!board) return;
  const std::vector<MultiText*>& lines = board->getZoetropeTexts();
  // Lines known before keep their state, and added ones start outside the band.
  m_noticeInBand.resize(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    // Compared with the stored state this gives the moment of rising. Leaving is told only when
    // the line is hidden, so a visible line that drops back below the foot writes nothing.
    const bool in = lines[i]->isVisible() && lines[i]->getPositionY() > 0;
    const std::string line = "notice board: line " + std::to_string(i + 1);
    if (in && !m_noticeInBand[i]) {
      m_noticeRose = true;
      trace(line + " rose into the band");
      std::string shown;
      laid_out(lines[i], shown);
      trace(line + " shows " + shown);
      tap_notice_link(lines[i]);
    }
    if (!lines[i]->isVisible() && m_noticeInBand[i]) trace(line + " left the band");
    m_noticeInBand[i] = in;
  }
  // Set when a link was tapped. The script's answer is looked for on this and later passes and
  // told once, after which the wait is over.
  if (m_noticeLink.empty()) return;
  const std::string opened = opened_notice_link();
  if (opened.empty()) return;
  trace("notice link '" + opened + "' tapped: " + m_noticeLink);
  m_noticeLink.clear();
}

void HostJob::tap_notice_link(const MultiText* text) {
  for (TouchText* link : text->GetTouchTexts()) {
    const engine::Node* caption = link->getChildByTag(TouchText::kCaptionTag);
    // Links without a caption to aim at or without a script event are passed over. The loop ends
    // with the first one that has both.
    if (!caption || link->m_strLuaEvent.empty()) continue;
    // The centre is half the caption's size in its own coordinates, then turned into a screen
    // point: a caption of 80 by 20 is tapped at 40,10 from its corner.
    const engine::Size& size = caption->getContentSize();
    const engine::Vec2 centre =
        caption->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    // Noted before the tap, because the handlers it sets off may change the link or the line.
    m_noticeLink = link->m_strLuaEvent;
    engine::TouchInput touches(engine::Director::getInstance()->getEventDispatcher());
    touches.tap(1, centre);
    return;
  }
}

// Once the bar shows its package picture and the player's HP has come.
bool HostJob::tell_head_bar(const std::string& player, const Role* role) {
  // Returns false while a part is not there yet. follow_players() then asks again on its next
  // pass, and stops once the bar was told.
  const RoleHeadBloodUi* bar = role->getHeadBloodUi();
  if (!bar || !bar->getHpBar() || bar->getHpBar()->isPending() || bar->getHpText().empty())
    return false;
  const engine::Sprite* picture = bar->getHpBar()->getSprite();
  if (!picture || !picture->getSpriteFrame()) return false;
  trace("head bar over " + player + ": " + bar->getName() + ", HP " + bar->getHpText() + ", bar " +
        std::to_string(static_cast<int>(bar->getPercentage())) + " %");
  return true;
}

std::string HostJob::who(uint32_t id, const Seen& seen) {
  return "player " + std::to_string(id) + (seen.name.empty() ? "" : " " + seen.name);
}

// A player is told by name once its name has come (or, without one, when
// it leaves); a move is told where it stops.
void HostJob::follow_players() {
  if (m_map == 0) return;
  // The ids in view on this pass. A player known from before but not in this set has left.
  std::set<uint32_t> here;
  for (const auto& [id, role] : RoleManager::getInstance()->getRoleMap()) {
    if (!dynamic_cast<const Player*>(role)) continue;
    here.insert(id);
    const CCMapPoint tile = role->getMapTitlePoint();
    const auto [it, fresh] = m_players.try_emplace(id);
    Seen& seen = it->second;
    // The tile of the first sight is kept for a player whose name does not come before he leaves.
    if (fresh) seen.tile = tile;
    if (!seen.told) {
      seen.name = role->getNameUtf8();
      // The wait for a name skips the head bar too. The id is already in the set above, so the
      // player is not taken for gone.
      if (seen.name.empty()) continue;
      seen.tile = tile;
      seen.told = true;
      trace(who(id, seen) + " came into view at " + tile_text(tile));
    } else if (!(tile == seen.tile) && role->isStandStatus()) {
      // Reached only when the player stands, so a walk over ten tiles gives one line with its end.
      seen.tile = tile;
      trace(who(id, seen) + " moved to " + tile_text(tile));
    }
    if (!seen.barTold) seen.barTold = tell_head_bar(who(id, seen), role);
  }
  // The iterator moves on only past an entry that stays; erasing gives the next one itself.
  for (auto it = m_players.begin(); it != m_players.end();) {
    if (here.count(it->first)) {
      ++it;
      continue;
    }
    // A player without a name was not told yet, so his arrival is told now, right before his
    // leaving.
    if (!it->second.told)
      trace(who(it->first, it->second) + " came into view at " + tile_text(it->second.tile));
    trace(who(it->first, it->second) + " left the view");
    it = m_players.erase(it);
  }
}

// A look is told when its line changes: a role left and back, a new body.
void HostJob::follow_looks() {
  if (m_map == 0) return;
  RoleManager* roles = RoleManager::getInstance();
  std::map<uint32_t, std::string> now;
  for (const auto& [id, role] : roles->getRoleMap()) now[id] = hostLookLine(*role);
  if (const LocalPlayer* me = roles->getLocalPlayer()) now[me->_id] = hostLookLine(*me);
  for (const auto& [id, line] : now)
    if (!line.empty() && m_looks[id] != line) trace(line);
  // Without the empty lines the map holds only looks that were told. As it replaces the old one, a
  // role that left, or lost its body for a while, is told again when its look is back, even if the
  // line is the same.
  std::erase_if(now, [](const auto& entry) { return entry.second.empty(); });
  m_looks = std::move(now);
}

void HostJob::follow_buffs() {
  // Needs the player, which follow_state() has tested. Equal lists end the method before a name is
  // looked up.
  const std::vector<int>& buffs = player()->getBuffersId();
  if (buffs == m_buffs) return;
  const auto name = [](int id) { return MapManager::getInstance()->getBufferForDB(id)->name; };
  for (const std::string& line : hostBuffLines(m_buffs, buffs, name)) trace(line);
  m_buffs = buffs;
}

// A number is told once it has moved (where it goes) or, one that never
// moves, when it returns to the pool.
void HostJob::follow_numbers() {
  const auto& shown = EffectFontCache::getInstance()->usedLabels();
  for (const CEffectFont* label : shown) {
    const auto [it, fresh] = m_numbers.try_emplace(label);
    Number& number = it->second;
    // Text and role are fixed at first sight, while the number still stands where it appeared.
    // Later it rises, and another role could be the nearest one.
    if (fresh) {
      number.first = label->getPosition();
      number.text =
          number_text(label->getGlyphNames()) + " over " + std::to_string(role_under(number.first));
    }
    const engine::Vec2 moved = label->getPosition() - number.first;
    // Told once, with the side taken from the sign of the horizontal move.
    if (number.told || moved == engine::Vec2()) continue;
    number.told = true;
    trace(number.text + (moved.x > 0   ? ", rising right"
                         : moved.x < 0 ? ", rising left"
                                       : ", rising"));
  }
  // Labels are reused, and the map's key is the label's address. An entry has to go when its label
  // leaves the used list, or the next number on that label would be taken for the old one.
  for (auto it = m_numbers.begin(); it != m_numbers.end();) {
    if (std::find(shown.begin(), shown.end(), it->first) != shown.end()) {
      ++it;
      continue;
    }
    if (!it->second.told) trace(it->second.text + ", fading");
    trace(it->second.text + ": its label is back in the pool");
    it = m_numbers.erase(it);
  }
}

void HostJob::walk() {
  LocalPlayer* me = player();
  if (!me || m_dead || !map_ready()) return;
  while (m_walk < m_plan.walks.size() && m_left.count(m_plan.walks[m_walk].map)) ++m_walk;
  if (m_walk == m_plan.walks.size()) {
    // A final map of 0 means that the job may end on whichever map it is.
    if (m_plan.finalMap != 0 && m_map != m_plan.finalMap) return;
    // The exit ends the loader threads: it waits for their queues, so no
    // queued job is left behind with the references it holds.
    if (!ZrAnimationCache::getInstance()->queuesEmpty()) m_quietFrames = 0;
    // A busy frame sets the count to 0 and this line raises it to 1, so the end comes with the
    // 59th empty frame after it. If the queues stay empty from the start, 60 frames pass.
    if (++m_quietFrames >= kQuietFrames) finish();
    return;
  }
  const HostWalk& next = m_plan.walks[m_walk];
  if (next.map != m_map) return;  // a map still to come
  // The counters are taken once, when the step first runs on its map, so earlier kills and unlocks
  // do not count for it. With 4 kills at this point, a battle for 3 is reached at 7.
  if (m_begun != m_walk) {
    m_begun = m_walk;
    m_killsAtStart = m_kills;
    m_unlocksAtStart = m_unlocks;
  }
  bool done = false;
  // The method of a step is called on each frame until it returns true. It therefore must not wait
  // inside, but keep its place in a member and return false.
  switch (next.kind) {
    case HostWalk::Walk:
      done = reach(next.tile);
      if (done) step(HostStep::Walked, "walked to " + tile_text(next.tile), m_map, next.tile);
      break;
    case HostWalk::Fight:
      done = fight(next);
      break;
    case HostWalk::Battle:
      done = battle(next);
      break;
    case HostWalk::Trigger:
      done = trigger(next);
      break;
    case HostWalk::Items:
      done = items();
      break;
    case HostWalk::Potions:
      done = potions();
      break;
    case HostWalk::AutoPlay:
      done = autoplay();
      break;
    case HostWalk::Stall:
      done = stall();
      break;
    case HostWalk::Trade:
      done = trade();
      break;
    case HostWalk::Market:
      done = market();
      break;
    case HostWalk::Reward:
      done = reward();
      break;
    case HostWalk::Mall:
      done = mall();
      break;
    case HostWalk::Titles:
      done = titles();
      break;
    case HostWalk::NewEquip:
      done = new_equip();
      break;
    case HostWalk::Inspect:
      done = inspect();
      break;
    case HostWalk::Shop:
      done = shop();
      break;
    case HostWalk::Team:
      done = team();
      break;
    case HostWalk::Menu:
      done = menu();
      break;
    case HostWalk::Bag:
      done = bag();
      break;
    case HostWalk::Widgets:
      done = widgets();
      break;
    case HostWalk::Guild:
      done = guild();
      break;
    case HostWalk::Friends:
      done = friends();
      break;
    case HostWalk::Mail:
      done = mail();
      break;
    case HostWalk::Hud:
      done = hud(next);
      break;
    case HostWalk::NpcTalk:
      done = npc_talk();
      break;
    case HostWalk::Settings:
      done = settings();
      break;
    case HostWalk::Recharge:
      done = recharge();
      break;
    case HostWalk::Screenshot:
      done = shot();
      break;
    case HostWalk::Maps:
      done = maps();
      break;
    case HostWalk::Chat:
      done = chat();
      break;
    case HostWalk::NpcList:
      done = npc_list();
      break;
  }
  if (!done) return;
  ++m_walk;
  // The next step may tap at once, without waiting out the gap of this one.
  m_tapped = false;
}

bool HostJob::reach(const CCMapPoint& goal) {
  LocalPlayer* me = player();
  const bool idle = me->isStandStatus() && !me->isMoving();
  // A role still moving is left alone. The goal therefore counts only when the role stands on it,
  // not when it passes over.
  if (!idle) return false;
  if (me->getMapTitlePoint() == goal) return true;
  const uint32_t now = engine::Clock::millis();
  // The unsigned difference stays right when the clock wraps: from 4294967000 to 704 it is 1000,
  // which is still below 1500, so the tap waits.
  if (m_tapped && now - m_lastTap < kTapGapMs) return false;
  tap(goal);
  m_tapped = true;
  m_lastTap = now;
  return false;
}

// The monster's tile is tapped, which selects it, then the attack button
// is pressed; the monster's death was told as it came.
bool HostJob::fight(const HostWalk& plan) {
  LocalPlayer* me = player();
  Role* target = RoleManager::getInstance()->findRole(plan.monster, false, true);
  if (!target) return false;  // not in view yet
  // Tested before anything is tapped, so a monster that is already dead ends the step, whoever
  // killed it.
  if (target->isDead()) return true;
  const bool idle = me->isStandStatus() && !me->isMoving();
  // A replay forgets the selection while the attack mode stays: the
  // monster is tapped again, as a player would.
  const bool aimed = RoleManager::getInstance()->getSelectedRole() == plan.monster;
  // Nothing to do while the attack on this monster runs or the role is on its way. An attack mode
  // without the right selection does not count.
  if ((me->_attackState && aimed) || !idle) return false;
  const uint32_t now = engine::Clock::millis();
  if (m_tapped && now - m_lastTap < kTapGapMs) return false;
  const CCMapPoint tile = target->getMapTitlePoint();
  tap(tile);
  World::getInstance()->onAttackBtnPressed();
  trace("tapped " + hostRoleName(*target) + " at " + tile_text(tile) + ", then the attack button");
  m_tapped = true;
  m_lastTap = now;
  return false;
}

// A death of the player switches the battle off: it is switched on again.
bool HostJob::battle(const HostWalk& plan) {
  SkillManager* skills = SkillManager::getInstance();
  const int kills = m_kills - m_killsAtStart;
  // Enough kills do not end the battle while loot is left; it stays on until that is picked up as
  // well.
  if (kills >= plan.kills && !loot_left()) {
    skills->setHangUp(false, 0);
    step(HostStep::Battle,
         "automatic battle off after " + std::to_string(kills) + (kills == 1 ? " kill" : " kills"));
    return true;
  }
  if (!skills->getHangUp() && !m_dead) {
    skills->setHangUp(true, 0);
    step(HostStep::Battle, "automatic battle on");
  }
  return false;
}

// A trigger leading elsewhere changes the map, which passes this step over.
bool HostJob::trigger(const HostWalk& plan) {
  if (!reach(plan.tile)) return false;
  // Standing on the tile is not enough: the server has to have sent an unlock since the step
  // began.
  if (m_unlocks == m_unlocksAtStart) return false;
  step(HostStep::Triggered, "trigger at " + tile_text(plan.tile) + " answered: unlocked", m_map,
       plan.tile);
  return true;
}

void HostJob::follow_fight() {
  LocalPlayer* me = player();
  RoleManager* roles = RoleManager::getInstance();
  const uint32_t selected = roles->getSelectedRole();
  const Role* target = selected != 0 ? roles->findRole(selected, false, true) : nullptr;
  // Builds the state of the monsters in view anew and compares it with the last pass. Called from
  // follow_state() and also from on_unlock(), so a death is counted by whichever sees it first,
  // and not twice.
  std::map<uint32_t, bool> now;
  for (const auto& [id, role] : roles->getRoleMap()) {
    if (role->_creatureType != CT_MONSTER) continue;
    const bool dead = role->isDead();
    const auto before = m_monsters.find(id);
    // Only a monster seen alive before counts as a kill. One that comes into view dead is just
    // remembered as dead.
    if (dead && before != m_monsters.end() && !before->second) {
      ++m_kills;
      const CCMapPoint tile = role->getMapTitlePoint();
      step(HostStep::Killed, hostRoleName(*role) + " died at " + tile_text(tile), m_map, tile);
    }
    now[id] = dead;
  }
  m_monsters = std::move(now);
  const bool battling = SkillManager::getInstance()->getHangUp();
  if (battling && selected != m_battleTarget && target && target->_creatureType == CT_MONSTER)
    trace("battle target: " + hostRoleName(*target) + " at " +
          tile_text(target->getMapTitlePoint()));
  // Kept at 0 while the battle is off, so the same target is told again once the battle is
  // switched on.
  m_battleTarget = battling ? selected : 0;
  // Only the change from unlocked to locked is told, not each pass during which the lock holds.
  if (me->_bTransLock && !m_transLocked)
    trace("trigger asked at " + tile_text(me->getMapTitlePoint()));
  m_transLocked = me->_bTransLock;
}

// A tap on the screen point of the tile's centre.
void HostJob::tap(const CCMapPoint& tile) {
  const CCTMXTiledMapFast* map = MapManager::getInstance()->getMap();
  if (!map) return;
  // The tile becomes a point on the map, and the map node turns it into a screen point, so the tap
  // follows the map's position at this moment.
  const engine::Vec2 screen = map->convertToWorldSpace(map->MapToWorldPoint(tile, true));
  engine::TouchInput touches(engine::Director::getInstance()->getEventDispatcher());
  touches.tap(1, screen);
}

void HostJob::finish() {
  // Set first, so that frame() does no more work while the client goes down.
  m_exiting = true;
  step(HostStep::Exit, "exit: the Java side reports the SDK's exit event");
  trace(summary());
  android::log_write(LogPriority::Info, "host", "main job done");
  utility_handler::doEventThirdSDK(1);
}

void HostJob::on_connected() {
  trace(ClientUpdate::getInstance()->_type == ST_GAME
            ? "connected to the game server; the join goes out"
            : "connected to the login server; the proof goes out (plain)");
}

void HostJob::on_disconnected() {
  // Outside the world a loss is only traced. The box that follows a dropped login is answered in
  // find_box().
  if (m_stage != ET_World) {
    trace("the connection was lost");
    return;
  }
  // What came before the loss shows before it.
  follow_state();
  // A loss reported after the replay's initial state (in the same frame)
  // is a new drop: the restore waits for the next replay.
  if (!m_lost || m_restored) {
    // Further losses while the role is not yet restored belong to the same drop. They neither
    // raise the count nor replace the moment and the tile, which the restore is later compared
    // with.
    ++m_drops;
    m_dropMoment = drop_moment();
    LocalPlayer* me = player();
    m_dropTile = me ? me->getMapTitlePoint() : CCMapPoint();
  }
  m_lost = true;
  m_restored = false;
  trace(std::string("the connection was lost in the world; the Java side reports a network (\"") +
        kNetwork + "\")");
}

// What the role was doing, as the client shows it.
std::string HostJob::drop_moment() const {
  LocalPlayer* me = player();
  if (!me) return "before the role came";
  // The first case that fits is told, so a dead role is told as dead even if a map change was the
  // last step.
  if (me->getAttribute(ERA_DEAD) == 1) return "while dead";
  if (World::getInstance()->_gotoNewMap ||
      (!m_steps.empty() && m_steps.back().kind == HostStep::MapChanged))
    return "after the map change";
  // m_tapped stays set from the tap until the step is done, so the goal of the current step is
  // where the role was heading.
  if (m_tapped && m_walk < m_plan.walks.size())
    return "on the way to " + tile_text(m_plan.walks[m_walk].tile);
  return "at " + tile_text(me->getMapTitlePoint());
}

unsigned int HostJob::on_proof(s_net_cmd* cmd) {
  const uint32_t code = u32_at(cmd, 8);
  // The real name asked for: the native form answers it.
  if (code == 25 && m_plan.nativeScreens) return 0;
  if (code != 0) {
    m_failure = "the login server refused the proof with code " + std::to_string(code);
    return 0;
  }
  // In the world this is the answer to a silent replay, which is not told as a new login.
  if (m_stage == ET_World) return 0;
  step(HostStep::LoggedIn, "logged in: game server port " + std::to_string(u32_at(cmd, 32)));
  return 0;
}

unsigned int HostJob::on_join(s_net_cmd* cmd) {
  trace("received NET_SIS_join_game: code " + std::to_string(u32_at(cmd, 8)));
  return 0;
}

unsigned int HostJob::on_list(s_net_cmd* cmd) {
  m_listCame = true;
  trace("received NET_SIS_enum_role: code " + std::to_string(u32_at(cmd, 8)) + ", " +
        std::to_string(u32_at(cmd, 32)) + " roles");
  return 0;
}

unsigned int HostJob::on_created(s_net_cmd* cmd) {
  const uint32_t code = u32_at(cmd, 8);
  // The text in m_failure stops frame() from its next call on.
  if (code != 0)
    m_failure = "the game server refused the new role with code " + std::to_string(code);
  else
    trace("received NET_SIS_create_role: code 0");
  return 0;
}

unsigned int HostJob::on_choice(s_net_cmd* cmd) {
  trace("received NET_SIS_select_role: code " + std::to_string(u32_at(cmd, 8)) + ", role " +
        std::to_string(u32_at(cmd, 12)));
  return 0;
}

// After a drop the initial state is the replay's last answer: the role is
// restored with it, whether or not a frame sees the pump's success.
unsigned int HostJob::on_state(s_net_cmd*) {
  trace("received the role's initial state");
  // Only a mark: m_lost stays set, and follow_replay() tells the restore and clears both.
  if (m_lost) m_restored = true;
  return 0;
}

// The client went where the server did not see it go; the server keeps
// the role where it was.
unsigned int HostJob::on_refused(s_net_cmd* cmd) {
  // The position the server keeps, turned below into a tile for the message. A refused move ends
  // the job as a failure.
  const engine::Vec2 kept(f32_at(cmd, 8), f32_at(cmd, 16));
  m_failure = "the game server refused a move; it keeps the role at " +
              tile_text(MapManager::getInstance()->getTitleForMap(kept));
  return 0;
}

// What came before the unlock shows before it.
unsigned int HostJob::on_unlock(s_net_cmd*) {
  // follow_fight() uses the player without a test, so it is called only when there is a role on a
  // known map.
  if (m_map != 0 && player()) follow_fight();
  ++m_unlocks;
  trace("trigger unlocked by the server");
  return 0;
}

unsigned int HostJob::on_watched(s_net_cmd* cmd) {
  // One handler serves all the watched messages. The command carries an id and no name, so the
  // name is found by computing the id of each one in the list.
  for (const char* name : kWatched)
    if (cmd->id == message_id_crc(name)) ++m_watched[name];
  return 0;
}

// The trace reads the file written, so it says what the device got.
void HostJob::screenshot(SCENE_TYPE stage) {
  // The insert succeeds only the first time, which gives one picture per stage however often the
  // method is called.
  if (!m_shot.insert(stage).second) return;
  std::string name = hostStageName(stage);
  std::erase(name, ' ');
  name += ".jpg";
  // The world's comes from the plan's screenshot step, when it has one.
  if (stage == ET_World && std::any_of(m_plan.walks.begin(), m_plan.walks.end(), [](const auto& w) {
        return w.kind == HostWalk::Screenshot;
      }))
    return;
  // The name is copied into the callback, since it may run after this method has returned and its
  // local string is gone.
  screenCapture(name, [name] { trace(hostShotLine(name)); });
}

std::string hostShotLine(const std::string& name) {
  const std::string path = Uitls::shareHinstance()->getCamarepath() + name;
  const std::string bytes = engine::FileUtils::getInstance()->getStringFromFile(path);
  // Created with one reference, which the release below gives back. A file that is missing or
  // cannot be decoded leaves the text "unreadable"; a good one gives for example "800 x 600 JPEG".
  auto* image = new engine::Image;
  std::string what = "unreadable";
  if (image->initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()))
    what = std::to_string(image->getWidth()) + " x " + std::to_string(image->getHeight()) +
           (image->getFileType() == engine::Image::Format::PNG ? " PNG" : " JPEG");
  image->release();
  return "screenshot saved: " + name + ", " + what;
}

// The connection box of a dropped login is answered by tapping its OK, a
// few times at most; any other box ends the job.
void HostJob::find_box() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return;
  for (engine::Node* child : scene->getChildren()) {
    auto* box = dynamic_cast<MessageBoxUi*>(child);
    if (!box) continue;
    const std::string text = box->getText();
    // An earlier act can name the text of a box it expects. Such a box is answered without being
    // counted, and the expectation is used up by it.
    const bool awaited = !m_boxAwaited.empty() && text == m_boxAwaited;
    // A box with another text, or one that comes when the allowed number of answers is used up, is
    // taken as a failure and stays open. The limit holds for an awaited box too.
    if ((text != kConnectionBox && !awaited) || m_boxesAnswered >= kMostBoxesAnswered) {
      m_failure = "a box came: \"" + text + "\"";
      return;
    }
    if (awaited)
      m_boxAwaited.clear();
    else
      ++m_boxesAnswered;
    trace("box: \"" + text + "\", answered with \"" + box->getOkText() + "\"");
    const engine::Node* ok = box->getOkButton();
    const engine::Size& size = ok->getContentSize();
    engine::TouchInput touches(engine::Director::getInstance()->getEventDispatcher());
    box->retain();  // an answered box is gone once it leaves the scene
    touches.tap(1, ok->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    // A box that still has a parent is still in the scene, so the tap did not close it.
    trace(box->getParent() ? "box: the tap did not reach OK" : "box: closed by its OK");
    box->release();
    // One box per call: the tap may have changed the list of children, so the loop must not go on
    // over it.
    return;
  }
}

// The world's centred notice as it shows and goes.
void HostJob::follow_tooltip() {
  ToolTip* tip = ToolTip::getInstance();
  const bool shown = tip->isShown();
  const std::string text = shown ? tip->getText() : "";
  // A remaining time longer than on the last pass, say 3.0 after 1.2, means that the same text was
  // shown afresh, so it is told again. The seconds are rounded up, and 2.98 reads as 3.
  if (shown && (text != m_tooltip || tip->getWaitTime() > m_tooltipLeft)) {
    trace("centred notice: \"" + text + "\" for " +
          std::to_string(static_cast<int>(std::ceil(tip->getWaitTime()))) + " s");
  } else if (!shown && !m_tooltip.empty()) {
    trace("centred notice gone: \"" + m_tooltip + "\"");
  }
  m_tooltip = text;
  m_tooltipLeft = tip->getWaitTime();
}

// The attempts of the silent replay, then the restore.
void HostJob::follow_replay() {
  ClientUpdate* pump = ClientUpdate::getInstance();
  // Only a higher attempt number is told, so the frames between two attempts write nothing.
  if (pump->getReConnectNum() > m_attempts) {
    m_attempts = pump->getReConnectNum();
    trace("reconnect attempt " + std::to_string(m_attempts) + ": the login is replayed silently");
  }
  // Either sign is enough: the initial state received after the loss, or the success reported by
  // the pump.
  if (!m_lost || !(m_restored || pump->isReConnectSuccess())) return;
  m_lost = false;
  m_restored = false;
  // The count starts again from 0, so the first attempt of a later drop is told too.
  m_attempts = 0;
  // The walk from before the drop is not relied on, so its goal may be tapped again without
  // waiting for the gap.
  m_tapped = false;
  LocalPlayer* me = player();
  const CCMapPoint tile = me ? me->getMapTitlePoint() : CCMapPoint();
  // The tile is compared with the one noted at the loss: the same tile reads "in place", another
  // one is given by its coordinates.
  step(HostStep::Restored, "connection dropped " + m_dropMoment + ", restored: role " +
                               std::to_string(me ? me->_id : 0) +
                               (tile == m_dropTile ? " in place" : " at " + tile_text(tile)) +
                               " on map " +
                               std::to_string(MapManager::getInstance()->getCurMapId()));
}
