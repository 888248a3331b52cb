// The roles as the managers, the item rules and the script host read them
// (GameLogic/ManagerSources.h), as the rich text reads them
// (ZrExtend/RichTextSources.h) and as the overlays read them
// (GameUI/OverlayRoles.h): each answer is taken from the role manager's
// local player of the moment, none while there is none. The role manager
// registers the first when it is made, the others when it makes the local
// player. Main thread only.
#pragma once

#include "GameLogic/ManagerSources.h"
#include "GameUI/OverlayRoles.h"
#include "ZrExtend/RichTextSources.h"

// The roles as the managers read them: the local player, the roles in
// view, the ride and the quick keys. Registered with the role manager.
class RoleManagerManagerRoles : public ManagerRoles {
 public:
  // A snapshot, empty while there is no local player. Ask again for fresh values instead of
  // keeping it.
  std::optional<LocalPlayerFacts> localPlayer() const override;
  std::optional<uint32_t> localPlayerId() const override;
  std::optional<int64_t> localAttribute(int attribute) const override;
  // Does nothing without a local player and gives no sign of it. The same goes for the other void
  // calls that act on that player.
  void setLocalAttribute(int attribute, int value) override;
  void StopGather() override;
  void CancelClickAim() override;
  bool isRoleVisible(uint32_t roleId) const override;
  void syncRideData() override;
  void GetQuickKey(int key, int& id, int& kind) const override;
  bool hasBuff(int id) const override;
  bool hasHighBuff(int id) const override;
  void SetSummonResult(int result) override;
  void SetShiDuResult(int result) override;
  void releaseRampage() override;
  void openSkillProgressUI(int duration, unsigned skillId) override;
  int dirForPoint(const engine::Vec2& vector) const override;
  unsigned PointRoleForMap(const CCMapPoint& tile) const override;
  // Null when nothing is selected. The pointer is borrowed: do not delete it or store it across
  // frames, since the selection and the roles in view change.
  Role* selectedRole() const override;
  Role* findRole(unsigned id) const override;
  Role* findRoleOny(unsigned id) const override;
  // Takes null and then returns an empty optional, so the result of a lookup can be passed on
  // unchecked.
  std::optional<RoleFacts> roleFacts(const Role* role) const override;
  std::optional<int> creatureFunType(unsigned typeId) const override;
  void closeSkillProgressUI(unsigned skillId) override;
  void playStandAni(Role* role) override;
  void gotoMapForName(const std::string& map, const CCMapPoint& tile, int taskId) override;
  void setInstanceData(int data) override;
  bool hideRemoteEffect() const override;
  // Has a counterpart in endBufferID(), which differs in the flag it hands to the role.
  void removeBufferID(Role* role, int id) override;
  // The cast is copied into a message for the caster's state machine. When the caster is the local
  // player, its changeState() attacks the selected role and does not read the target given here.
  void dispatchAttack(Role* caster, const RoleCast& cast) override;
  void standAfterCharge(Role* caster) override;
  void SetPickItemID(int64_t serial) override;
  void ClearSearchAim() override;
  void setExitAutoAttack() override;
  bool isStandStatus() const override;
  bool localPlayerDead() const override;
  bool isOutsideView(const engine::Vec2& look, const engine::Vec2& local) const override;
  bool isOutSkillView(const CCMapPoint& a, const CCMapPoint& b, int range) const override;
  // True means that the role has taken the report; on false the caller keeps the job of placing
  // the item.
  bool holdDrop(uint32_t roleId, const NET_SIS_synchronize_item& report) override;
  bool isStiffTime() const override;
  bool isLockLocalPlayer() const override;
  void setAutoRun(bool on) override;
  void closeProgressUIAndInterruptSkill() override;
  void sendUnRideMsg() override;
  // Empty for a null role, so a missing role is not mistaken for an attribute of 0.
  std::optional<int64_t> roleAttribute(Role* role, int attribute) const override;
  bool setStallName(uint32_t roleId, const std::string& name) override;
  int getRoleDayClearInfo(int index) const override;
  void setSignLevel(int level) override;
  void setSelfLevel(const std::array<uint32_t, 7>& values) override;
  void insterTitle(uint32_t id, uint32_t time, uint32_t state) override;
  void SetTitleShow(unsigned id, int state) override;
  void UpdateShowTitle() override;
  void removeTitle(unsigned id) override;
  void clearTitle() override;
  void sendSetTitle(unsigned id) override;
  void sendRemoveTitle(unsigned id) override;
  void sendShowTitle(unsigned id, bool show) override;
  unsigned getCurTitle(Role* role) const override;
  void setCurTille(Role* role, int index, unsigned titleId, bool visible) override;
  int GetTitleIndex(Role* role, unsigned titleId) const override;
  uint32_t selectedRoleId() const override;
  unsigned pickPlayer(const engine::Vec2& point) const override;
  void sendRideMsg() override;
  // Empty for anything but a player. The attributes are copied in full, which makes this a heavier
  // call than roleFacts().
  std::optional<RoleSheet> playerSheet(Role* role) const override;
  int roleKind(const Role* role) const override;
  void setPlayerTeam(Role* role, uint32_t teamId, bool leader) override;
  // Searches the map of roles by id. The result is empty both for an id that is not there and for
  // a role that is not a player.
  std::optional<uint32_t> remotePlayerTeam(uint32_t id) const override;
  // Builds a new list on each call and walks the whole role map for it, so fetch it once and reuse
  // it within a task.
  std::vector<NearPlayer> remotePlayers() const override;
  bool redLip(Role* role) const override;
  // Acts on the local player, while redLip() can be asked about any role.
  void setLocalRedLip(bool on) override;
  void continueMagicShield(Role* role, int id) override;
  void addBufferID(Role* role, int id, bool once) override;
  void endBufferID(Role* role, int id) override;
  void onBufferEnter(Role* role, int id) override;
  void onBufferExit(Role* role, int id) override;
  void updateRolleColor(Role* role) override;
  void setRoleAttribute(Role* role, int attribute, int64_t value) override;
  void setRoleGuild(Role* role, uint32_t guildId) override;
  void setRoleGuildPosName(Role* role, const std::string& name) override;
  void setLocalGuildPos(int position) override;
  void updateRoleGuildName() override;
  std::vector<Role*> remotePlayersOfGuild(uint32_t guildId) const override;
  void GotoNPCForID(const std::string& map, int npcId, int taskId) override;
  void qdvpos(const engine::Vec2& point) override;
  void qdvreset() override;
  void ShowTalkPaoPao(Role* role, const std::string& text) override;
};

// Returns the same object each time; it is made at the first call and must not be deleted.
ManagerRoles& roleManagerManagerRoles();

// The role lookups for rich text: live values, creature data and the walks started from links. It
// has no fields, so one instance can serve all texts.
class RoleManagerRichText : public RichTextRoles {
 public:
  // Current value first, maximum second; empty without a local player.
  std::optional<std::pair<int64_t, int64_t>> liveValues(Live which) const override;
  LinkCreature getCreatureInfo(unsigned id) const override;
  void GotoMapForName(const std::string& map, const CCMapPoint& tile, int taskId) override;
  void GotoNPCForID(const std::string& map, int npcId, int taskId) override;
};

RichTextRoles& roleManagerRichText();

// The local player's id and the bubbles' height of the role settings.
class RoleManagerOverlay : public OverlayRoles {
 public:
  // 0 while there is no local player.
  uint32_t localPlayerId() const override;
  int sayOffY() const override;
};

// Const, because the overlays only read through it.
const OverlayRoles& roleManagerOverlay();
