// The one registry of everything that stands on the map: the local player
// (owned), the other roles in view and the placeholders by id, per-kind
// pools of role objects, the batched state requests for roles the client
// does not know, the target selection, the NPC talk button, the cached
// display tables, the tuning table and the guild alliance and war records.
//
// Invariants: an id is in the role map at most once and the local player
// never; an object taken from a pool is active until its RemoveFromCache
// gives it back, and a pooled object is inactive and in no map; an id
// queued for a request also has a request block (sending clears only the
// queue). Scans run in ascending id order. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Base/CCMapPoint.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleDefine.h"
#include "platform/engine/base/Color.h"
#include "platform/engine/base/Rect.h"
#include "platform/engine/base/Vec2.h"

class DB_CMD;
struct s_net_cmd;
class Gather;
class Monster;
class NPC;
class Player;
class Role;
class RoleProxy;
class ZrButton;

class RoleManager {
 public:
  using RoleMap = std::map<uint32_t, Role*>;

  // Ids 1 to 1,000,000,000 are players.
  static constexpr uint32_t kLastPlayerId = 1000000000;
  static constexpr int kMaxRequestIds = 200;
  static constexpr float kRequestBlockSeconds = 5.0f;

  // A row of the display table. Its default: no files, white, effect 0.
  struct DisplayData {
    std::string _animFile;
    std::string _animFileW;
    std::string _animRiderFile;
    std::string _animRiderFileW;
    uint8_t _r = 255;
    uint8_t _g = 255;
    uint8_t _b = 255;
    uint32_t effectId = 0;
  };

  // A row of the mount table by level.
  struct RideData {
    std::string rideName;
    std::string shadowFile;
    int32_t life = 0;
    int32_t mana = 0;
    int32_t hit = 0;
    int32_t miss = 0;
    int32_t baoji = 0;
    int32_t mianbao = 0;
    int32_t battlePt = 0;
    int32_t speed = 0;
    int32_t lvExp = 0;
    int32_t effect = -1;
  };

  // A row of the mount model table, for one sex.
  struct RideModeData {
    std::string roleAnimFile;
    std::string rideAnimFile;
    std::string rideName;
    std::string photo;
    int32_t life = 0;
    int32_t mana = 0;
    int32_t hit = 0;
    int32_t miss = 0;
    int32_t baoji = 0;
    int32_t mianbao = 0;
    int32_t battlePt = 0;
    int32_t speed = 0;
    int32_t lvl = 0;
    int32_t showEffect = 0;
    int32_t changeName = 0;
    bool canRideInSafe = false;
  };

  struct SpecialEffectData {
    std::string animFile;
    int32_t count = 0;
    int32_t index = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t red = 255;
    int32_t green = 255;
    int32_t blue = 255;
  };

  // A row of the creature table (monsters, NPCs, gatherable objects).
  struct CreatureInfo {
    int32_t id = 0;  // funid's value; 0 for a key without a row
    std::string Context;
    std::string keyname;
    std::string mapname;
    std::string animFile;
    std::string creatureName;  // backslash and n stand for a line break
    std::string FootApertureFileName;
    int32_t nOffsetBody = 0;
    int32_t nOffsetName = 0;
    int32_t nOffsetBlood = 0;
    int32_t nOffsetBloodNum = 0;
    int32_t level = 0;
    int32_t boss = 0;
    std::string bound;
    engine::Rect rcBound[8];  // touch rectangle per facing
    int32_t nScaleSize = 100;
    int32_t nSoundWarn = 0;
    int32_t nSoundStand = 0;
    int32_t nSoundAttack = 0;
    int32_t nSoundAttacked = 0;
    int32_t nSoundDeath = 0;
    int32_t nSoundTransBody = 0;
    int32_t nSoundBorn = 0;
    std::string strFace;
    int32_t xpos = 0;
    int32_t ypos = 0;
    int32_t nMap = 0;
    int32_t creaturetype = 0;
    int32_t funtype = 0;
    int32_t funid = 0;
    int32_t doopen = 0;  // an NPC's open flag; a monster's kind bits
    std::string wingAniName;
    std::string weaponAniName;
    std::string headAniName;
    std::string skeleton;
    std::string iconminimap;
    int32_t isShowName = 0;
    engine::Color3B nameColor;
  };

  // One alliance or war between two guilds.
  struct AlliaData {
    uint32_t ID1 = 0;
    uint32_t ID2 = 0;
    int32_t startTime = 0;
    int32_t duration = 0;
    bool isAllia = false;
  };

  // The registered manager, else the process's own, built on first use.
  static RoleManager* getInstance();
  // A manager that stands in for the process's own until it is taken off
  // with null, as the lower subsystems' tests register fakes. Main thread
  // only; the manager must outlive its registration.
  static void setInstance(RoleManager* manager);
  // Frees every role and table the process's own manager holds; the next
  // getInstance starts empty. For the end of the process and for tests.
  static void destroyInstance();
  // True when isRoleStand would answer 0 for every tile: the process's own
  // manager with no role in view. A registered manager is always asked.
  // Inline, for the map's test of every tile.
  static bool noRoleStands() { return !s_registered && (!s_own || s_own->_remoteRole.empty()); }
  virtual ~RoleManager();

  virtual const std::string& getLuaSelRoleCB() const { return _luaSelRoleCB; }
  virtual void setLuaSelRoleCB(const std::string& name) { _luaSelRoleCB = name; }
  virtual const std::string& getLuaSelRoleHPChangCB() const { return _luaSelRoleHPChangCB; }
  virtual void setLuaSelRoleHPChangCB(const std::string& name) { _luaSelRoleHPChangCB = name; }
  virtual const std::string& getLuaSelRoleBuffCB() const { return _luaSelRoleBuffCB; }
  virtual void setLuaSelRoleBuffCB(const std::string& name) { _luaSelRoleBuffCB = name; }
  virtual bool getUpdateAttrChange() const { return _updateAttrChange; }
  virtual void setUpdateAttrChange(bool pending) { _updateAttrChange = pending; }

  // Lifecycle.
  void init();
  void destory();
  void freeAll();
  void clearAllRemote(bool deleteNewMapRole);
  void addNewMapRole();
  // Virtual, as the lower subsystems' tests register a player of their own.
  virtual LocalPlayer* getLocalPlayer() const { return _localPlayer; }
  RoleMap& getRoleMap() { return _remoteRole; }

  // Pools: the object given back earliest, or a new one, marked active.
  NPC* newNPC();
  Monster* newMonster();
  Gather* newGather();
  Player* newPlayer();
  RoleProxy* newRoleProxy();
  void removeNPC(NPC* npc);
  void removeMonster(Monster* monster);
  void removeGather(Gather* gather);
  void removePlayer(Player* player);
  void removeRoleProxy(RoleProxy* proxy);

  // Registry.
  void AddRole(Role* role);
  void addProxy(Role* role);
  // No side effects; placeholders are not searched.
  virtual Role* findRoleOny(uint32_t id) const;
  // The local player, a remote role, or the placeholder of the id; an id
  // that has no role (or only a placeholder, with reqProxy) is queued for a
  // state request when addReqIfNotFind is set.
  Role* findRole(uint32_t roleId, bool addReqIfNotFind, bool reqProxy);
  Role* findProxy(uint32_t id) const;
  NPC* findNPC(uint32_t typeId) const;
  NPC* findNPCForKeyName(const std::string& name) const;
  NPC* findNPCForKeyNameUTF8(const std::string& nameuft8) const;
  RoleMap getAllRemotePlayer() const;
  RoleMap getAllRemoteRole() const { return _remoteRole; }
  void freeRole(uint32_t roleId);
  void DelRoleForRomote(int id);
  void releaseProxy(uint32_t id);
  void showAllRole(bool show);
  void clearAllRemotePlayer();

  // State requests.
  void addRoleRequest(uint32_t roleId);
  void sendRoleRequest();
  void cancelRoleRequest(uint32_t roleID);
  // Forgets every queued and waiting state request: those sent on a lost
  // connection are never answered, so their ids must not wait.
  void forgetRoleRequests();

  // Selection and frame.
  virtual void setSelectedRole(uint32_t roleId);
  uint32_t getSelectedRole() const { return _currentSelected; }
  void update(float dt);

  // Script-facing.
  void setNpcButton(ZrButton* pBtn, const engine::Vec2& offset);
  void BindNPCLayer(unsigned long npcId, int layer);
  void hideOtherEffect(bool hide);
  bool isHideRemoteEffect() const { return _hideRemoteEffect; }
  bool isHideRemoteRole() const { return _hideRemoteRole; }
  bool isForceShowOther() const { return _forceShowOther; }
  void setForceShowOther(bool force) { _forceShowOther = force; }

  // The manager's own server messages (RoleManagerMsgs.cpp): bound once
  // from init until destory or the manager's end.
  void registerMsg();
  void unregisterMsg();

  // Requests and script names of the messages' features.
  void SetBattleMode(int mode);
  // Type 0 the fashion clothes, 1 the fashion weapon; sent only when it
  // changes the local player's flag, which follows the server's answer.
  void showFashion(bool show, int type);
  // Stops the progress bar of tag 999 in the world scene.
  void StopReadProgress();
  // The speech line kept for the role while it was out of view, forgotten
  // once taken; empty when none.
  std::string getSayRecode(uint32_t id);
  void clearSayRecord() { _mapSayRecode.clear(); }
  void BingLuaBattleModeCallFunc(const std::string& callfunc) { luaCallFunc = callfunc; }
  void bindFashionCB(const std::string& luafunc) { luaFashionCB = luafunc; }
  void SetMovePosLuaFunc(const std::string& func);

  unsigned int onRoleEquipChange(s_net_cmd* cmd);
  unsigned int onSetRoleState(s_net_cmd* cmd);
  unsigned int onUnsetRoleState(s_net_cmd* cmd);
  unsigned int onSetPractice(s_net_cmd* cmd);
  unsigned int onDiaoXiangName(s_net_cmd* cmd);
  unsigned int onPkValueChanged(s_net_cmd* cmd);
  unsigned int onTeamEquipInfo(s_net_cmd* cmd);
  unsigned int onRoleFashionChanged(s_net_cmd* cmd);
  unsigned int onAddRoleBuff(s_net_cmd* cmd);
  unsigned int onUpdateRoleBuff(s_net_cmd* cmd);
  unsigned int onRemoveRoleBuff(s_net_cmd* cmd);
  unsigned int onRoleSetState(s_net_cmd* cmd);
  unsigned int onRoleUnSetState(s_net_cmd* cmd);
  unsigned int onReadProgress(s_net_cmd* cmd);
  unsigned int onTogRide(s_net_cmd* cmd);
  unsigned int onBattleMode(s_net_cmd* cmd);
  unsigned int onRoleSay(s_net_cmd* cmd);
  unsigned int onMoveloading(s_net_cmd* cmd);

  // Mounts (RoleManagerRide.cpp): the local player's requests and the
  // server's answers for every player.
  void sendRideMsg();
  // The mount bar completed.
  void BeginSendRideMsg();
  void sendUnRideMsg();
  void syncRideData();
  void togRide(int mode);
  unsigned int onRoleRide(s_net_cmd* cmd);
  unsigned int onRoleUnRide(s_net_cmd* cmd);
  unsigned int onSyncRideData(s_net_cmd* cmd);

  // Guild names: a role asking for an unknown name waits for it and is
  // labelled again when it arrives.
  std::string getGuildName(uint32_t roleId, uint32_t guildId);
  void onGetGuildName(unsigned int guildId, const std::string& guildName);
  void updateRoleGuildName();

  // Display tables, each row queried once and answered as a copy.
  DisplayData getDisplayData(unsigned id);
  RideData getRideData(unsigned lv);
  RideModeData getRideModeData(unsigned id, int gender);
  SpecialEffectData getSpecialEffectData(unsigned id);
  // Virtual, as the lower subsystems' tests answer rows of their own.
  virtual CreatureInfo getCreatureInfo(unsigned id);
  CreatureInfo getCreatureInfo(const std::string& key);

  // The tuning table "GlobalVariable" into the class-wide values.
  void initGlobleVariable();

  // Alliances and wars; the first record of a pair stands until cleared.
  void clearAlliaWarData() { _alliaGuildData.clear(); }
  void AddAlliaGuild(uint32_t ID1, uint32_t ID2, int iTime, int duration);
  void AddWarGuild(uint32_t ID1, uint32_t ID2, int iTime, int duration);
  // The key of a pair of guilds, the same either way round: the smaller id
  // in the high 32 bits, the larger in the low.
  static int64_t getAlliaWarValue(uint32_t a, uint32_t b);
  const AlliaData* getAlliaData(int64_t key) const;
  bool isAlliaGuild(int64_t key) const;
  bool isWarGuild(int64_t key) const;

  static eRoleType GetRoleType(bool bSex, EClassType eType);

  // Target search, touch picking and tile helpers (RoleManagerSearch.cpp):
  // linear scans of the roles in view, in id order, that change nothing
  // but the selection where said.
  enum ePickRoleType {
    PRT_Default = -1,
    PRT_Npc = 0,
    PRT_Stall = 1,
    PRT_Player = 2,
    PRT_Monster = 3,
    PRT_Gather = 4,
    PRT_Proxy = 5,
    PRT_End = 6,
  };
  struct NearData {
    int32_t dis = 0;
    uint64_t id = 0;
    std::string name;
  };
  bool canAttack(Role* role, bool selectPet);
  bool canAttack(uint32_t id, bool selectPet);
  static bool isPet(uint32_t typeId);
  // Keeps an attackable selection, else selects the nearest attackable role.
  void autoSelectCanAttackRole();
  Role* findNearestRole();
  Role* findNearestRole(eCreatureType typeCreature);
  Role* findNearestRole(eCreatureType typeCreature, const engine::Vec2& ptCenter,
                        uint32_t lenByCenter, bool bHaveFirstHurt);
  Role* findNearestRoleByTypeID(eCreatureType typeCreature, uint32_t typeID);
  Role* findNearestRoleByTypeID(eCreatureType typeCreature, uint32_t typeID,
                                const engine::Vec2& ptCenter, uint32_t lenByCenter,
                                bool bHaveFirstHurt);
  Role* findNextRole(eCreatureType typeCreature);
  int getNearPlayerCount();
  Role* getNearPlayerByIndex(int index) const;
  // The id of that entry as the count found it, so that a caller can find
  // the role again (it may have left view since); 0 outside the list.
  uint32_t getNearPlayerIdByIndex(int index) const;
  void getNearRoleList(std::vector<NearData>& list, int iDistance, eCreatureType typeCreature);
  int getNearMonsterCount(Role* pRole, int iNear);
  int haveSkillMonster(const CCMapPoint& mpt, int nTypeID, int iNear);
  int haveSkillMonster(Role* role, int nTypeID, int iNear);
  int haveSkillMonster(const engine::Vec2& point, int nTypeID, int iNear);
  // The id of the role a touch at the map point picks, or 0.
  virtual uint32_t clickRole(const engine::Vec2& pickPoint, bool bIncludeMe, bool bNPC,
                             bool bAltDown);
  uint32_t clickRoleForMapEx(const CCMapPoint& pickPoint, bool bIncludeMe, bool bNPC);
  uint32_t pickRole(const engine::Vec2& pickPoint, ePickRoleType prt, bool selectDeath);
  int getPickType(Role* role) const;
  uint32_t PointRoleForMap(const CCMapPoint& pickPoint, bool bIncludeMe) const;
  // The id of an active, selectable, living, named remote role on the tile,
  // with its creature kind; 0 when none.
  virtual uint32_t PointRoleForMap(const CCMapPoint& tile, int& kind) const;
  // The id of a living, active, named role on the tile that may not be
  // passed under the two rules (non-zero: players, monsters may be
  // passed; 0: as the local player may); 0 when none.
  virtual uint32_t isRoleStand(const CCMapPoint& tile, int crossPlayers, int crossMonsters) const;
  bool IsRoundMptBlock(const CCMapPoint& mpt) const;
  void RoundMpt(const CCMapPoint& mpt, int index, std::list<CCMapPoint>* plistMpt,
                bool bBlock) const;
  CCMapPoint GetMiniRunMpt(const CCMapPoint& mptRole, const CCMapPoint& mptMonster) const;

  // Retreat tiles and bodies by direction (Role/RoleRunArea.h): the free
  // tiles on the far side of the centre from the foe, cleared round every
  // monster and round the local player; one of them at random, (-1, -1)
  // when there is none; the nearest dead body up to three steps ahead, 0
  // when none.
  void getRunAreaEx(const CCMapPoint& foe, const CCMapPoint& centre, int distance,
                    std::vector<CCMapPoint>* out) const;
  CCMapPoint getRunEmpty(const Role* foe, const Role* centreRole, int distance, bool, int) const;
  uint32_t findDeathBodyForDir(const CCMapPoint& from, int dir) const;

  RoleManager(const RoleManager&) = delete;
  RoleManager& operator=(const RoleManager&) = delete;

 protected:
  // Registers the roles' answer to the effects for the manager's lifetime.
  RoleManager();

 private:
  friend struct RoleManagerTestAccess;

  template <class M>
  void onAddRoleBuff_Impl(const M& msg);

  void addAlliaWar(uint32_t ID1, uint32_t ID2, int iTime, int duration, bool allia);
  void updateRemoteRoles(float dt, const engine::Vec2& local);
  void placeNpcButton(NPC* npc, const engine::Vec2& local);
  void updateNpcWindows(const engine::Vec2& local);
  void onNpcButton();
  void releasePools();

  std::string _luaSelRoleCB;
  std::string _luaSelRoleHPChangCB;
  std::string _luaSelRoleBuffCB;
  std::string luaCallFunc;
  std::string luaFashionCB;
  std::map<uint32_t, std::string> _mapSayRecode;
  std::map<uint32_t, std::set<uint32_t>> _guildNameTmp;  // guild id -> waiting roles
  bool _msgRegistered = false;
  bool _updateAttrChange = false;
  LocalPlayer* _localPlayer = nullptr;  // owned
  RoleMap _remoteRole;
  static RoleManager* s_own;         // the process's own, made by getInstance
  static RoleManager* s_registered;  // the one setInstance registered
  RoleMap _roleProxyMap;
  std::deque<Player*> _vecRemotePlayerCache;
  std::deque<NPC*> _vecRemoteNPCCache;
  std::deque<Monster*> _vecRemoteMonsterCache;
  std::deque<Gather*> _vecRemoteGatherCache;
  std::deque<RoleProxy*> _vecRoleProxyCache;
  std::set<uint32_t> _roleRequestPair;
  std::map<uint32_t, float> _roleRequestBlock;
  uint32_t _currentSelected = 0;
  bool _hideRemoteRole = false;
  bool _hideRemoteEffect = false;
  bool _forceShowOther = false;
  std::map<uint32_t, DisplayData> _displayMap;
  std::map<uint32_t, RideData> _rideData;
  std::map<uint32_t, RideModeData> _rideModeData;
  std::map<uint32_t, SpecialEffectData> _specialEffectData;
  std::map<uint32_t, CreatureInfo> _creatureInfo;
  std::map<std::string, uint32_t> _creatureKeyName;
  ZrButton* _npcButton = nullptr;  // held while installed
  engine::Vec2 _npcButtonOffset;
  std::map<int64_t, AlliaData> _alliaGuildData;
  std::vector<uint8_t> _byTemp;  // the request message, made on the first send
  std::vector<Role*> _updating;  // the roles of one frame's scan
  std::vector<Role*> _vecNearPlayerList;
  std::vector<uint32_t> _vecNearPlayerIds;  // beside the list, entry for entry
  // The target cycle of findNextRole.
  eCreatureType _nextKind = CT_Proxy;
  CCMapPoint _nextTile{0, 0};
  size_t _nextIndex = 0;
  std::vector<uint32_t> _nextList;
};

// Fills a creature record from the current row of a creature query.
void GetCreatureInfo(RoleManager::CreatureInfo& info, DB_CMD& cmd);
