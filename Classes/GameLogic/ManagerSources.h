// What the managers of this folder need of the folders above it: one
// narrow interface per neighbour, which that neighbour implements and
// registers: the script host (bound widgets, script functions, named UI
// events), the widget library (notices, the slots that show records), the
// map (automatic walking), the roles (the local player, roles in view,
// quick keys), the world (its flags and windows, sound effects) and the
// chat (system lines).
//
// Until one is registered, its stand-in answers as no local player, no
// world and nothing shown, and the first such answer writes one log line.
// Registration: none unregisters; the registered object must outlive its
// use. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Base/CCMapPoint.h"
#include "Base/ChatInfo.h"
#include "Base/ItemDefine.h"
#include "Base/tagDWORDTime.h"
#include "platform/engine/base/Color.h"
#include "platform/engine/base/Vec2.h"

class Role;
class MineSlagHeap;
struct stuDBBuffer;
struct NET_SIS_synchronize_item;
namespace engine {
class Node;
}

// One argument of a script call: "%i", "%ll" or "%s".
using ScriptArg = std::variant<int32_t, int64_t, std::string>;

class ManagerScriptHost {
 public:
  virtual ~ManagerScriptHost() = default;
  // Calls a global or dotted script function; -1 when there is none.
  virtual int callFunction(const std::string& name, const std::vector<ScriptArg>& args) = 0;
  // Calls every listener of the named UI event with the arguments.
  virtual void dispatchEvent(const std::string& event, const std::vector<ScriptArg>& args) = 0;

  // The bound widgets of the bag, the storage, the money labels and the
  // equipment windows.
  virtual void UpdateBagNode(int mode) = 0;
  virtual void UpdateBagOneItem(int16_t slot) = 0;
  virtual void UpdateBagSpace() = 0;
  virtual void UpdateListenItemNode() = 0;
  virtual void UpdateStoneNode(int mode) = 0;
  virtual void UpdateStoneOneItem(int16_t slot) = 0;
  virtual void UpdateStorageSpace() = 0;
  virtual void UpdateBagEquip(int equipSlot) = 0;
  virtual void DoEquipOnEvent(int slot) = 0;
  virtual void DoEquipOffEvent(int slot) = 0;
  virtual void UpdateItemNodeCD(int milliseconds, unsigned typeId) = 0;
  virtual void initBingLabel() = 0;
  virtual void UpdateGold(int64_t amount) = 0;
  virtual void UpdateYuanbao(int64_t amount) = 0;
  virtual void UpdateBindGold(int64_t amount) = 0;
  virtual void UpdateBindYuanbao(int64_t amount) = 0;
  // Every slot of the open equipment windows whose container is the worn
  // equipment shows recordFor(its box number), or blank for null.
  virtual void showEquipSlots(
      const std::function<const tagStallGoodsInfo*(int box)>& recordFor) = 0;

  // The chat and hang-up bindings' registered script functions.
  virtual void LuaAppendMsg(const s_receive_chat_info&) {}
  virtual void LuaDeleteMsg(const s_receive_chat_info&) {}
  virtual void LuaHangUpStatus(int) {}
  // A script window by name, and a named node in it; null when missing.
  virtual engine::Node* GetUsedLayer(const std::string&) const { return nullptr; }
  virtual engine::Node* GetNode(const std::string& /*window*/, const std::string&) const {
    return nullptr;
  }
  // The item-cooldown table, on the client clock: the end of a type's
  // cooldown (0 when none) and a new end.
  virtual int GetItemEndCD(unsigned) const { return 0; }
  virtual void AddItemCD(unsigned /*typeId*/, int /*endTime*/) {}
  // Opens a script window: when it is not open, runs its script and calls
  // its main function.
  virtual void OpenLuaLayer(const std::string& /*window*/, const std::string& /*function*/) {}
  // Runs a script file of the game's own; shows an opened script window.
  virtual void ToExeFile(const std::string&) {}
  virtual void OpenShowLayer(const std::string&) {}
};

class ManagerWidgets {
 public:
  virtual ~ManagerWidgets() = default;
  // A transient centred notice.
  virtual void pushNotice(const std::string& text, int seconds) = 0;
  // Every slot widget showing the record blanks, before the record goes
  // or moves.
  virtual void forgetRecord(const tagStallGoodsInfo* record) = 0;
};

// A map of the map table as the announced drops name it.
struct MapFacts {
  std::string name;  // UTF-8
  int height = 0;    // in tiles
};

class ManagerMap {
 public:
  virtual ~ManagerMap() = default;
  virtual void SetAutoFindMap(bool on) = 0;
  // The pixel centre of the tile under a pixel point.
  virtual engine::Vec2 getStandardMap(const engine::Vec2& point) const { return point; }
  // The skill id the buffer's row names; -1 without a row.
  virtual int bufferSkillId(int) const { return -1; }

  // The layers and draw orders the ground items stand on. Without a map
  // nothing is added and every z-order is 0.
  virtual void addGroundItem(engine::Node*) {}
  virtual void addWorldChild(engine::Node*, int /*zOrder*/, int /*tag*/) {}
  virtual float getZOrderAtPoint(const engine::Vec2&) const { return 0; }
  virtual float getMaxZOrderAtPoint(const engine::Vec2&) const { return 0; }
  virtual CCMapPoint getTitleForMap(const engine::Vec2&) const { return {}; }
  // The open map's width and height in tiles; (0, 0) without one.
  virtual CCMapPoint mapTiles() const { return {}; }
  // The name and height in tiles of a map of the map table; none when the
  // map or its terrain is unknown.
  virtual std::optional<MapFacts> mapFacts(unsigned) const { return std::nullopt; }

  // What the ground items draw with; null without a map. A frame-animation
  // node playing the named picture (or animation) with the table's timing.
  virtual engine::Node* createFrameNode(const std::string&, int /*tag*/) { return nullptr; }
  // A name label of 14 points with a black outline of 1, then the colours.
  virtual engine::Node* createItemLabel(const std::string&, const engine::Color3B& /*text*/,
                                        const engine::Color3B& /*outline*/) {
    return nullptr;
  }
  // An auto-released slag heap showing count (clamped to 1..5).
  virtual MineSlagHeap* createMineSlag(short) { return nullptr; }
  // The pixel position one tile away in a direction (an eOctDir).
  virtual engine::Vec2 getPostionForDir(const engine::Vec2& point, int) const { return point; }
  // The tile grid overlay: shown or not.
  virtual void ShowLine(bool) {}
  virtual bool isShowLine() const { return false; }

  // The buff table's row of the id; null when it has none.
  virtual const stuDBBuffer* getBufferForDB(int) const { return nullptr; }
  // The instances' view of the map: the current map's id, whether an id
  // is an instance map's, and the crossing rules the server sets.
  virtual unsigned curMapId() const { return 0; }
  virtual bool isInstanceMap(unsigned) const { return false; }
  virtual void setCross(int /*people*/, int /*monster*/) {}
  // The map's test-block flag.
  virtual void setTestBlock(bool) {}
};

// The local player as the rules, the script host and the managers see it.
struct LocalPlayerFacts {
  int64_t roleClass = 0;  // the class attribute: 1, 2 or 3
  int roleType = 0;       // 0, 2, 4 male warrior, mage, taoist; 1, 3, 5 female
  uint32_t id = 0;        // the role id
  int level = 0;
  std::string name;       // UTF-8
  engine::Vec2 position;  // pixels
  CCMapPoint tile;
  int dir = 0;                    // the facing direction, an eOctDir
  uint32_t guildId = 0xFFFFFFFF;  // all bits set for none
  int guildPos = -1;              // an EGuildMemberPos
};

// A role in view as the skills read it.
struct RoleFacts {
  uint32_t id = 0;
  bool visible = false;
  bool player = false;
  int attackSound = 0;  // the basic attack's sound id
  engine::Vec2 position;
  CCMapPoint tile;
  int level = 0;
  bool npc = false;  // an NPC creature
  int roleType = 0;  // an eRoleType
  std::string name;  // UTF-8
};

// What inspecting copies of a player in view.
struct RoleSheet {
  std::string name;  // UTF-8
  int level = 0;
  std::vector<int64_t> attributes;  // 0..149
  uint64_t displayIds[8] = {};
};

// An attack a role plays at once, as the server saw it cast.
struct RoleCast {
  uint32_t skillId = 0;
  uint32_t targetId = 0;
  engine::Vec2 skillPoint;  // the aim
  engine::Vec2 rolePoint;   // where the caster stands
  bool bTarget = false;     // aimed at a role
  int32_t data = 0;         // the cast serial
};

class ManagerRoles {
 public:
  virtual ~ManagerRoles() = default;
  // None while there is no local player.
  virtual std::optional<LocalPlayerFacts> localPlayer() const = 0;
  // The local player's id; none outside the world.
  virtual std::optional<uint32_t> localPlayerId() const = 0;
  // A role attribute of the local player; none without one.
  virtual std::optional<int64_t> localAttribute(int attribute) const = 0;
  virtual void setLocalAttribute(int attribute, int value) = 0;
  virtual void StopGather() = 0;
  virtual void CancelClickAim() = 0;
  // Whether the role is in view (found without asking the server) and shown.
  virtual bool isRoleVisible(uint32_t roleId) const = 0;
  virtual void syncRideData() = 0;
  // The id and binding kind of a quick key (both 0 when empty).
  virtual void GetQuickKey(int key, int& id, int& kind) const = 0;

  // What the skills read and do; the defaults answer as no role in view.
  // The local player's buffs: exactly this id; one of its kind (id / 100)
  // at a higher level. False without a local player.
  virtual bool hasBuff(int) const { return false; }
  virtual bool hasHighBuff(int) const { return false; }
  // The automatic battle's last summon and poison results (-1 failed).
  virtual void SetSummonResult(int) {}
  virtual void SetShiDuResult(int) {}
  // Ends the charge's input lock.
  virtual void releaseRampage() {}
  virtual void openSkillProgressUI(int /*duration*/, unsigned /*skillId*/) {}
  // The local player's direction (an eOctDir) for a pixel vector; 0
  // without one.
  virtual int dirForPoint(const engine::Vec2&) const { return 0; }
  // The id of a living, selectable, named remote role on the tile, or 0.
  virtual unsigned PointRoleForMap(const CCMapPoint&) const { return 0; }
  // The role the player selected, or null.
  virtual Role* selectedRole() const { return nullptr; }
  // The local player or a role in view, not asked of the server; a role
  // fading out counts as missing.
  virtual Role* findRole(unsigned) const { return nullptr; }
  // The same lookup without any side effect.
  virtual Role* findRoleOny(unsigned) const { return nullptr; }
  // None for null.
  virtual std::optional<RoleFacts> roleFacts(const Role*) const { return std::nullopt; }
  // Other roles' skill effects are hidden.
  virtual bool hideRemoteEffect() const { return false; }
  virtual void removeBufferID(Role*, int) {}
  // The role's state machine plays the attack at once.
  virtual void dispatchAttack(Role*, const RoleCast&) {}
  // A charge's caster still before its collision goes to the stand state.
  virtual void standAfterCharge(Role*) {}

  // What the ground items and the pick-up ask of the local player.
  virtual void SetPickItemID(int64_t) {}
  virtual void ClearSearchAim() {}
  virtual void setExitAutoAttack() {}
  virtual bool isStandStatus() const { return false; }
  virtual bool localPlayerDead() const { return false; }
  // More than 780 px across or 440 px up or down apart.
  virtual bool isOutsideView(const engine::Vec2&, const engine::Vec2&) const { return false; }
  // More than range tiles apart on either axis.
  virtual bool isOutSkillView(const CCMapPoint&, const CCMapPoint&, int) const { return false; }
  // A living role in view being pushed back takes the drop to place it
  // when it lands; false when there is no such role.
  virtual bool holdDrop(uint32_t, const NET_SIS_synchronize_item&) { return false; }

  // What item use, the stalls and the trade ask of the roles.
  // The local player cannot act now; its input is locked.
  virtual bool isStiffTime() const { return false; }
  virtual bool isLockLocalPlayer() const { return false; }
  virtual void setAutoRun(bool) {}
  virtual void closeProgressUIAndInterruptSkill() {}
  // Asks the server to dismount the local player when he stands.
  virtual void sendUnRideMsg() {}
  // A role attribute of a role; none for null.
  virtual std::optional<int64_t> roleAttribute(Role*, int) const { return std::nullopt; }
  // The stall name over a player in view; false when the id is no player
  // in view.
  virtual bool setStallName(uint32_t, const std::string&) { return false; }

  // What the rewards read and write of the local player: one of its daily
  // counters (0 for an index out of range, and without a local player), its
  // sign-in level and its seven server-activity values (kept only while
  // there is one).
  virtual int getRoleDayClearInfo(int) const { return 0; }
  virtual void setSignLevel(int) {}
  virtual void setSelfLevel(const std::array<uint32_t, 7>&) {}
  // The titles over the local player (nothing without one): a title
  // offered as the current one (taken only in state 1), the current one
  // set with its state (1 shown, 2 hidden) and the picture rebuilt, the
  // picture rebuilt from the current one, the current one dropped and the
  // picture rebuilt, the current one forgotten without touching the
  // picture; and its title requests.
  virtual void insterTitle(uint32_t /*id*/, uint32_t /*time*/, uint32_t /*state*/) {}
  virtual void SetTitleShow(unsigned /*id*/, int /*state*/) {}
  virtual void UpdateShowTitle() {}
  virtual void removeTitle(unsigned) {}
  virtual void clearTitle() {}
  virtual void sendSetTitle(unsigned) {}
  virtual void sendRemoveTitle(unsigned) {}
  virtual void sendShowTitle(unsigned, bool) {}
  // The title shown over a player (the local one too): 0xFFFFFFFF for none
  // and for a role that is no player; setting it refreshes the picture.
  virtual unsigned getCurTitle(Role*) const { return 0xFFFFFFFF; }
  virtual void setCurTille(Role*, int /*index*/, unsigned /*titleId*/, bool /*visible*/) {}
  virtual int GetTitleIndex(Role*, unsigned) const { return 0; }
  // What the key actions and inspecting ask of the roles.
  // The id of the selected role, 0 when none.
  virtual uint32_t selectedRoleId() const { return 0; }
  // The id of the player standing at a pixel position, below 1 when none.
  virtual unsigned pickPlayer(const engine::Vec2&) const { return 0; }
  // Starts mounting the local player.
  virtual void sendRideMsg() {}
  // A player's name, level, attributes and display ids; none for null or
  // a role that is no player.
  virtual std::optional<RoleSheet> playerSheet(Role*) const { return std::nullopt; }

  // What the team reads and does of a role; nothing for null. The kind is
  // the role's eCreatureType (0 a player), -1 for null.
  virtual int roleKind(const Role*) const { return -1; }
  // A player's team id and leader flag; nothing for another kind.
  virtual void setPlayerTeam(Role*, uint32_t /*teamId*/, bool /*leader*/) {}
  // The team id of a player among the remote roles; none when the id is
  // not one.
  virtual std::optional<uint32_t> remotePlayerTeam(uint32_t) const { return std::nullopt; }
  // The role's buff effects: continued, started (once or not), ended with
  // their end effect, entered and left, and the tint from its buff list.
  virtual void continueMagicShield(Role*, int) {}
  virtual void addBufferID(Role*, int, bool /*once*/) {}
  virtual void endBufferID(Role*, int) {}
  virtual void onBufferEnter(Role*, int) {}
  virtual void onBufferExit(Role*, int) {}
  virtual void updateRolleColor(Role*) {}
  virtual void setRoleAttribute(Role*, int, int64_t) {}

  // What the guild does to the roles: a role's guild (its label follows),
  // its position title, the local player's position, every player in view
  // labelled anew, and the other players in view of a guild.
  virtual void setRoleGuild(Role*, uint32_t) {}
  virtual void setRoleGuildPosName(Role*, const std::string&) {}
  virtual void setLocalGuildPos(int) {}
  virtual void updateRoleGuildName() {}
  virtual std::vector<Role*> remotePlayersOfGuild(uint32_t) const { return {}; }
  // What the friends read and set of the roles: the remote players in
  // role-id order, whether a player wears the red lips (false for null
  // and for a role that is no player), and the local player's red lips,
  // shown when they come on (nothing without a local player).
  struct NearPlayer {
    uint32_t id = 0;
    std::string name;  // UTF-8
    int level = 0;
    int roleType = 0;  // ERA_ROLETYPE
    int sex = 0;       // ERA_SEX
  };
  virtual std::vector<NearPlayer> remotePlayers() const { return {}; }
  virtual bool redLip(Role*) const { return false; }
  virtual void setLocalRedLip(bool) {}
  // What the quests read and do: a creature row's function type (none for
  // an unknown type), the local player's gather progress closed, a role's
  // stand animation, and the local player's run to a tile of a named map.
  virtual std::optional<int> creatureFunType(unsigned) const { return std::nullopt; }
  virtual void closeSkillProgressUI(unsigned /*skillId*/) {}
  virtual void playStandAni(Role*) {}
  virtual void gotoMapForName(const std::string&, const CCMapPoint&, int /*taskId*/) {}
  // The instance data the server keeps for the local player.
  virtual void setInstanceData(int) {}
  // What the chat's commands and lines ask of the roles: the local
  // player's route to an NPC and its test hooks, a role's speech bubble.
  virtual void GotoNPCForID(const std::string& /*map*/, int /*npcId*/, int /*taskId*/) {}
  virtual void qdvpos(const engine::Vec2&) {}
  virtual void qdvreset() {}
  virtual void ShowTalkPaoPao(Role*, const std::string&) {}
};

class ManagerWorld {
 public:
  virtual ~ManagerWorld() = default;
  virtual bool get64BitServer() const = 0;
  virtual void UpdateNewEquip() = 0;
  virtual void playSoundEffect(int soundId) = 0;
  // As the manual attack button with this skill.
  virtual void onManualAttackBtnPressed(int) {}
  // The world is changing map: reports wait for the new one.
  virtual bool isGotoNewMap() const { return false; }
  // The stall windows: the own one, another player's.
  virtual void ShowSellUI() {}
  virtual void ShowSellPlayerUI(unsigned /*sellerId*/) {}
  virtual void CloseNewEquip() {}
  // The prompt for a new, better bag piece the class may wear.
  virtual void ShowNewEquip(int64_t /*serial*/) {}
  virtual void CloseEmail() {}
  // The server's clock as the login synchronised it.
  virtual tagDWORDTime currentServerTime() const { return tagDWORDTime(); }
  // A question in a two-button box on the world scene; OK runs onOk.
  // Without a scene nothing is asked.
  virtual void askTwoButton(const std::string& /*title*/, const std::string& /*text*/,
                            const std::string& /*ok*/, const std::string& /*cancel*/,
                            std::function<void()> /*onOk*/) {}
  // The server-activity day the rewards were told.
  virtual void setServerActivityDay(int) {}
  // A line of the bottom-left notice list, which keeps the newest 10.
  virtual void AddNewTakeInfo(const std::string&) {}
  // Takes a window off the world's pop-up list, first removing it from its
  // parent when asked; null does nothing.
  virtual void DoDeleteLayer(engine::Node* /*window*/, bool /*remove*/) {}
  virtual void ReviveBackCity() {}
  // The same question whose Cancel runs onCancel.
  virtual void askQuestion(const std::string& /*title*/, const std::string& /*text*/,
                           const std::string& /*ok*/, const std::string& /*cancel*/,
                           std::function<void()> /*onOk*/, std::function<void()> /*onCancel*/) {}
  // Banned keywords of the text become "*".
  virtual void FilterText(std::string&) const {}
  // Logs out to the login scene.
  virtual void logoutToLogin() {}
  // Queues a line on a channel of the notice board (0 to 2).
  virtual void PlayBoardMsg(const std::string&, int /*channel*/) {}
  // The world's scene, for its timers; none before the world.
  virtual engine::Node* worldScene() const { return nullptr; }
  // Leaves the world for role selection.
  virtual void returnToSelectRole() {}
};

class ManagerChat {
 public:
  virtual ~ManagerChat() = default;
  virtual void ShowInfoByChatChannel(const s_receive_chat_info& record, bool bLeftTip) = 0;
  // A temporary chat line in a colour.
  virtual void DoLuaAddTempMsg(const std::string&, int /*r*/, int /*g*/, int /*b*/, int /*kind*/) {}
  // Says a text on a channel; target 0xFFFFFFFF for none.
  virtual void Send_Chat(const std::string&, int /*channel*/, uint32_t /*targetId*/) {}
  // The questions whether to go back to role selection and whether to quit.
  virtual void BackLoginAsk() {}
  virtual void ExitGameAsk() {}
  virtual void ChangeToNextChannel() {}
};

class ManagerSocial {
 public:
  virtual ~ManagerSocial() = default;
  // A friend request to the role, after the social manager's own checks.
  virtual void onAddFriend(unsigned /*roleId*/, const std::string& /*name*/) {}
};

class ManagerSkillEffects {
 public:
  virtual ~ManagerSkillEffects() = default;
  // Plays the skill's effect group from the caster to the target or
  // point; false when the skill has no group.
  virtual bool playSkillEffect(int skillId, Role* caster, const engine::Vec2& from, Role* target,
                               const engine::Vec2& to, float time, bool showFlag) = 0;
};

void setManagerScriptHost(ManagerScriptHost* source);
void setManagerWidgets(ManagerWidgets* source);
void setManagerMap(ManagerMap* source);
void setManagerRoles(ManagerRoles* source);
void setManagerWorld(ManagerWorld* source);
void setManagerChat(ManagerChat* source);
void setManagerSkillEffects(ManagerSkillEffects* source);
void setManagerSocial(ManagerSocial* source);
// Never none: without a registration the stand-ins answer.
ManagerScriptHost& managerScriptHost();
ManagerWidgets& managerWidgets();
ManagerMap& managerMap();
ManagerRoles& managerRoles();
ManagerWorld& managerWorld();
ManagerChat& managerChat();
ManagerSkillEffects& managerSkillEffects();
ManagerSocial& managerSocial();
