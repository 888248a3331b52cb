// The registered neighbours of the managers, with do-nothing stand-ins
// until each registers.
#include "GameLogic/ManagerSources.h"

#include "Base/MissingSource.h"

namespace {

// Lets callers use the script host without testing for one: callFunction answers -1 and the other
// calls do nothing.
class NoScriptHost : public ManagerScriptHost {
 public:
  int callFunction(const std::string&, const std::vector<ScriptArg>&) override { return -1; }
  void dispatchEvent(const std::string&, const std::vector<ScriptArg>&) override {}
  void UpdateBagNode(int) override {}
  void UpdateBagOneItem(int16_t) override {}
  void UpdateBagSpace() override {}
  void UpdateListenItemNode() override {}
  void UpdateStoneNode(int) override {}
  void UpdateStoneOneItem(int16_t) override {}
  void UpdateStorageSpace() override {}
  void UpdateBagEquip(int) override {}
  void DoEquipOnEvent(int) override {}
  void DoEquipOffEvent(int) override {}
  void UpdateItemNodeCD(int, unsigned) override {}
  void initBingLabel() override {}
  void UpdateGold(int64_t) override {}
  void UpdateYuanbao(int64_t) override {}
  void UpdateBindGold(int64_t) override {}
  void UpdateBindYuanbao(int64_t) override {}
  // The callback is not invoked, so a caller must not count on it having run.
  void showEquipSlots(const std::function<const tagStallGoodsInfo*(int)>&) override {}
};

class NoWidgets : public ManagerWidgets {
 public:
  void pushNotice(const std::string&, int) override {}
  void forgetRecord(const tagStallGoodsInfo*) override {}
};

class NoMap : public ManagerMap {
 public:
  void SetAutoFindMap(bool) override {}
};

// Empty optionals tell callers that there is no player, rather than one with zero values:
// EnableClassItem then answers false, and BuyProduct drops an honour purchase.
class NoRoles : public ManagerRoles {
 public:
  std::optional<LocalPlayerFacts> localPlayer() const override { return std::nullopt; }
  std::optional<uint32_t> localPlayerId() const override { return std::nullopt; }
  std::optional<int64_t> localAttribute(int) const override { return std::nullopt; }
  void setLocalAttribute(int, int) override {}
  void StopGather() override {}
  void CancelClickAim() override {}
  bool isRoleVisible(uint32_t) const override { return false; }
  void syncRideData() override {}
  // Both outputs are written, so the caller's variables do not keep stale or uninitialised values.
  void GetQuickKey(int, int& id, int& kind) const override { id = kind = 0; }
};

// Calls not overridden here, such as currentServerTime, keep what the base class gives them.
class NoWorld : public ManagerWorld {
 public:
  // With this answer the mall sends its plain purchase message, not the _ex one.
  bool get64BitServer() const override { return false; }
  void UpdateNewEquip() override {}
  void playSoundEffect(int) override {}
};

class NoChat : public ManagerChat {
 public:
  void ShowInfoByChatChannel(const s_receive_chat_info&, bool) override {}
};

class NoSkillEffects : public ManagerSkillEffects {
 public:
  bool playSkillEffect(int, Role*, const engine::Vec2&, Role*, const engine::Vec2&, float,
                       bool) override {
    // False reports that no effect was started.
    return false;
  }
};

// Get creates an object of this class, so a pure virtual function added to ManagerSocial needs an
// override here to compile.
class NoSocial : public ManagerSocial {};

// One registration and its stand-in.
template <class Face, class None>
class Slot {
 public:
  constexpr Slot(const char* name, const char* effect) : m_missing(name, effect) {}
  void set(Face* source) {
    m_source = source;
    m_missing.rearm();
  }
  Face& get() {
    static None none;
    if (m_source) return *m_source;
    // Reached on each call made while nothing is registered, not only the first.
    m_missing.note();
    return none;
  }

 private:
  Face* m_source = nullptr;
  MissingSource m_missing;
};

Slot<ManagerScriptHost, NoScriptHost> g_script("ManagerScriptHost",
                                               "no script is called, no widget refreshed");
Slot<ManagerWidgets, NoWidgets> g_widgets("ManagerWidgets", "no notice is shown");
Slot<ManagerMap, NoMap> g_map("ManagerMap", "no map");
Slot<ManagerRoles, NoRoles> g_roles("ManagerRoles", "no local player");
Slot<ManagerWorld, NoWorld> g_world("ManagerWorld", "no world");
Slot<ManagerChat, NoChat> g_chat("ManagerChat", "no chat line is shown");
Slot<ManagerSkillEffects, NoSkillEffects> g_effects("ManagerSkillEffects", "no skill effect plays");
Slot<ManagerSocial, NoSocial> g_social("ManagerSocial", "no friend request is made");

}  // namespace

// Each setter replaces the earlier registration; there is no list of sources.
void setManagerScriptHost(ManagerScriptHost* source) { g_script.set(source); }
void setManagerWidgets(ManagerWidgets* source) { g_widgets.set(source); }
void setManagerMap(ManagerMap* source) { g_map.set(source); }
void setManagerRoles(ManagerRoles* source) { g_roles.set(source); }
void setManagerWorld(ManagerWorld* source) { g_world.set(source); }
void setManagerChat(ManagerChat* source) { g_chat.set(source); }
void setManagerSkillEffects(ManagerSkillEffects* source) { g_effects.set(source); }
void setManagerSocial(ManagerSocial* source) { g_social.set(source); }

ManagerScriptHost& managerScriptHost() { return g_script.get(); }
ManagerWidgets& managerWidgets() { return g_widgets.get(); }
ManagerMap& managerMap() { return g_map.get(); }
ManagerRoles& managerRoles() { return g_roles.get(); }
ManagerWorld& managerWorld() { return g_world.get(); }
ManagerChat& managerChat() { return g_chat.get(); }
ManagerSkillEffects& managerSkillEffects() { return g_effects.get(); }
ManagerSocial& managerSocial() { return g_social.get(); }
