// The bridge's life, the window registry, named nodes, the guide, edit
// boxes and player names, and the script host's faces towards the widget
// library (WidgetSources.h) and the managers (ManagerSources.h),
// registered for the bridge's life.
#include "Script/CppLua.h"

#include <algorithm>

#include "Base/DataKey.h"
#include "Base/StringHelpers.h"
#include "GameLogic/NameMgr2.h"
#include "Script/LuaControl.h"
#include "Script/LuaDefine.h"
#include "Script/LuaEventManage.h"
#include "Script/ManagerFaces.h"
#include "Socket/c_tcp_client.h"
#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrLayer.h"
#include "platform/android/Log.h"
#include "platform/engine/base/LuaObjcet.h"

namespace {

// Sits between native code and Lua. Building the singleton installs the host objects that widgets
// and managers call, and from then on their calls pass through WidgetHost to LuaControl, to
// LuaEventManage or back to the singleton. The name registry is the shared state: opening, guide,
// node and name-search calls all find their window through it. Windows are held as plain pointers,
// so a dying window has to go through DelLayerNode, which drops its entry and whatever is stored
// under its pointer. Destruction withdraws the host objects first and clears the data after.
constexpr const char* kLuaMessage = "NET_SI_lua_message";

// What the widgets ask of the script host: Lua calls (objects go as their
// handles, entered in the live-object registry) and the registry's
// services.
class WidgetHost : public ScriptHostServices {
 public:
  // The empty format stands for a call without arguments. In the overloads below, the tokens must
  // match the arguments in number, order and type, since each token reads exactly one native
  // argument.
  int CallFunc(const std::string& name) override {
    return LuaControl::GetInstance()->CallFunc(name, "");
  }
  int CallFunc(const std::string& name, int a) override {
    return LuaControl::GetInstance()->CallFunc(name, "%i", a);
  }
  // The c_str() pointer stays valid for the whole call because the caller's string outlives it.
  int CallFunc(const std::string& name, const std::string& text) override {
    return LuaControl::GetInstance()->CallFunc(name, "%s", text.c_str());
  }
  int CallFunc(const std::string& name, int a, int b) override {
    return LuaControl::GetInstance()->CallFunc(name, "%i%i", a, b);
  }
  // The object enters the live-object registry before its handle goes to Lua, so the script never
  // receives a handle whose object is not yet registered. The other overloads taking objects keep
  // the same order.
  int CallFunc(const std::string& name, const std::string& text, engine::Ref* object) override {
    engine::LuaObjcet::insert(object);
    return LuaControl::GetInstance()->CallFunc(name, "%s%ll", text.c_str(),
                                               lua_objcet_handle(object));
  }
  int CallFunc(const std::string& name, engine::Ref* object) override {
    engine::LuaObjcet::insert(object);
    return LuaControl::GetInstance()->CallFunc(name, "%ll", lua_objcet_handle(object));
  }
  int CallFunc(const std::string& name, engine::Ref* object, int a) override {
    engine::LuaObjcet::insert(object);
    return LuaControl::GetInstance()->CallFunc(name, "%ll%i", lua_objcet_handle(object), a);
  }
  int CallFunc(const std::string& name, engine::Ref* object, const std::string& text) override {
    engine::LuaObjcet::insert(object);
    return LuaControl::GetInstance()->CallFunc(name, "%ll%s", lua_objcet_handle(object),
                                               text.c_str());
  }
  int CallFunc(const std::string& name, engine::Ref* object, int a, int b) override {
    engine::LuaObjcet::insert(object);
    return LuaControl::GetInstance()->CallFunc(name, "%ll%i%i", lua_objcet_handle(object), a, b);
  }
  // All three objects are registered before the call's arguments are built, and the script
  // receives them in parameter order, followed by the two numbers.
  int CallFunc(const std::string& name, engine::Ref* first, engine::Ref* second, engine::Ref* third,
               int a, int64_t value) override {
    for (engine::Ref* object : {first, second, third}) engine::LuaObjcet::insert(object);
    return LuaControl::GetInstance()->CallFunc(name, "%ll%ll%ll%i%l", lua_objcet_handle(first),
                                               lua_objcet_handle(second), lua_objcet_handle(third),
                                               a, static_cast<long long>(value));
  }
  int CallFunc(const std::string& name, engine::Ref* first, engine::Ref* second, int a) override {
    for (engine::Ref* object : {first, second}) engine::LuaObjcet::insert(object);
    return LuaControl::GetInstance()->CallFunc(name, "%ll%ll%i", lua_objcet_handle(first),
                                               lua_objcet_handle(second), a);
  }
  int CallFunc(const std::string& name, engine::Ref* first, engine::Ref* second, int a,
               int b) override {
    for (engine::Ref* object : {first, second}) engine::LuaObjcet::insert(object);
    return LuaControl::GetInstance()->CallFunc(name, "%ll%ll%i%i", lua_objcet_handle(first),
                                               lua_objcet_handle(second), a, b);
  }
  bool IsGameFunction(const std::string& name) override {
    return LuaControl::GetInstance()->IsGameFunction(name);
  }
  // Each function listening to the event is called by name without arguments; a listener that
  // needs details has to fetch them itself.
  void DispatchEvent(const std::string& event) override {
    LuaEventManage::getInstance()->Dispatch(event, [](const std::string& function) {
      LuaControl::GetInstance()->CallFunc(function, "");
    });
  }
  int ToExeFile(const std::string& file) override {
    return LuaControl::GetInstance()->ToExeFile(file);
  }
  void SetLayerPop(ZrLayer* window) override { CppLua::getInstance()->SetLayerPop(window); }
  void SetTouchPoint(const engine::Vec2& point) override {
    CppLua::getInstance()->SetTouchPoint(point);
  }
  engine::Vec2 GetTouchPoint() override { return CppLua::getInstance()->GetTouchPoint(); }
  void DelLayerNode(ZrLayer* window) override { CppLua::getInstance()->DelLayerNode(window); }
  void SaveLayerOldPos(const std::string& name, const engine::Vec2& position) override {
    CppLua::getInstance()->SaveLayerOldPos(name, position);
  }
  void AddEditBox(ZrEditBox* box) override { CppLua::getInstance()->AddEditBox(box); }
  void DelEditBox(ZrEditBox* box) override { CppLua::getInstance()->DelEditBox(box); }
  void RemoveItemCD(uint64_t typeId) override { CppLua::getInstance()->RemoveItemCD(typeId); }
};

// Holds no state of its own, so the one static object can be installed and withdrawn again with
// each bridge.
WidgetHost g_widgetHost;

}  // namespace

CppLua* CppLua::m_pObject = nullptr;

// m_pObject is set only after the constructor has returned, so nothing the constructor calls may
// come back through getInstance: it would find null and start building a second bridge.
CppLua* CppLua::getInstance() {
  if (!m_pObject) m_pObject = new CppLua();
  return m_pObject;
}

// The pointer is cleared only after the delete, so code running inside the destructor still finds
// the old object. A later getInstance builds a fresh one, with no message keys and the id counter
// back at 10000.
void CppLua::destroyInstance() {
  delete m_pObject;
  m_pObject = nullptr;
}

CppLua::CppLua() {
  LuaControl::GetInstance()->SetDecryptKey(getSqliteKey());
  // The same name, object and method are passed to unregister_net_cmd in the destructor; change
  // both together.
  c_tcp_client::getSingleton().register_net_cmd(kLuaMessage, this, &CppLua::RcvLuaMessage);
  NameMgr2::getInstance()->_sigGetName.connect(this, &CppLua::onGetPlayerName);
  setScriptHostServices(&g_widgetHost);
  setManagerScriptHost(&cppLuaManagerHost());
  setManagerWidgets(&scriptManagerWidgets());
}

CppLua::~CppLua() {
  // The hosts are withdrawn before the maps are emptied, so widgets and managers can no longer
  // reach the bridge through them while it is being taken apart.
  setScriptHostServices(nullptr);
  setManagerScriptHost(nullptr);
  setManagerWidgets(nullptr);
  ClearAllData();
  c_tcp_client::getSingleton().unregister_net_cmd(kLuaMessage, this, &CppLua::RcvLuaMessage);
  NameMgr2::getInstance()->_sigGetName.disconnect(this, &CppLua::onGetPlayerName);
}

// A key registered twice keeps the later function.
void CppLua::RegisterLua(const std::string& key, const std::string& function) {
  _mapLuaRegister[key] = function;
}

// Erasing an unknown key does nothing.
void CppLua::DeleteLua(const std::string& key) { _mapLuaRegister.erase(key); }

// Windows ---------------------------------------------------------------

int CppLua::GetUsedID(const std::string&) { return m_LuaUIID++; }

// The name is set on the window as well as in the map because DelLayerNode finds the entry through
// getName(). A replaced window keeps its name but is not closed here.
void CppLua::AddLayerData(const std::string& name, ZrLayer* layer) {
  if (!layer) return;
  layer->setName(name);
  m_mapUseLayerID[name] = layer;
}

// Uses find rather than operator[], so asking for an unknown name adds no null entry.
ZrLayer* CppLua::GetUsedLayer(const std::string& name) const {
  auto found = m_mapUseLayerID.find(name);
  return found == m_mapUseLayerID.end() ? nullptr : found->second;
}

void CppLua::OpenLuaLayer(const std::string& name, const std::string& function) {
  if (!GetUsedLayer(name)) {
    // The name becomes part of a script path, "bag" giving "Script/bag.lua", so it is checked
    // before it is joined.
    if (isPlainName(name)) {
      LuaControl::GetInstance()->ToExeFile("Script/" + name + ".lua");
      LuaControl::GetInstance()->CallFunc(function, "");
    } else {
      android::log_print(android::LogPriority::Error, "CppLua",
                         "OpenLuaLayer: %s: not a plain name, no script run", name.c_str());
    }
  }
  // Reached on every path, even when no script ran or the script registered nothing; OpenShowLayer
  // then finds no window and shows nothing.
  OpenShowLayer(name);
}

void CppLua::OpenShowLayer(const std::string& name) {
  CloseLayerExceptGuide(name);
  // Looked up only after the guide step, which may delete a window; a pointer fetched earlier
  // could be dangling.
  ZrLayer* layer = GetUsedLayer(name);
  // FlashOpen gets true only for a window that is not constant and has open style 1.
  if (layer) layer->FlashOpen(layer->GetConstLayer() == 0 && layer->GetOpenStyle() == 1);
}

void CppLua::CloseLayerExceptGuide(const std::string& name) {
  if (name != m_sGuideWndName) return;
  if (IsDoingGuide()) return;
  // Windows are collected first and deleted after the walk, because a destroyed window erases
  // itself from m_mapUseLayerID through DelLayerNode, which would invalidate the loop's iterator.
  std::vector<ZrLayer*> closing;
  for (const auto& [registered, layer] : m_mapUseLayerID)
    if (layer && registered == m_sCurGuideWndName && layer->GetConstLayer() == 0)
      closing.push_back(layer);
  for (ZrLayer* layer : closing) worldWindows().DoDeleteLayer(layer, true);
}

void CppLua::SetLayerPop(ZrLayer* layer) {
  if (!layer) return;
  const int start = layer->getLocalZOrder();
  int z = start;
  // Raises z just past any visible rival at or above it. Starting at 5 with rivals at 3, 5 and 9,
  // z stays 5, becomes 6, then 10. The order of the walk does not change the result, and a tie
  // counts as covered.
  auto lift = [&](const ZrLayer* other) {
    if (other && other != layer && other->isVisible() && other->getLocalZOrder() >= z)
      z = other->getLocalZOrder() + 1;
  };
  // An inside window competes only with its parent's children, a top-level one only with other
  // registered top-level windows. Without a parent there is nothing to compare with, so the order
  // stays.
  if (layer->IsInsideLayer()) {
    ZrLayer* parent = layer->GetParentLayer();
    if (!parent) return;
    for (const ZrLayer* other : parent->GetVecAskLayer()) lift(other);
  } else {
    for (const auto& [name, other] : m_mapUseLayerID)
      if (other && !other->IsInsideLayer()) lift(other);
  }
  // A window already in front keeps its order, so repeated calls do not push the numbers up.
  if (z != start) layer->setLocalZOrder(z);
}

void CppLua::SaveLayerOldPos(const std::string& name, const engine::Vec2& position) {
  m_mapLayerOldPos[name] = position;
}

// Without a saved position the argument is left untouched, so the caller should fill in its
// default beforehand.
void CppLua::GetLayerOldPos(const std::string& name, engine::Vec2& position) const {
  auto found = m_mapLayerOldPos.find(name);
  if (found != m_mapLayerOldPos.end()) position = found->second;
}

// A window that took over the name of a dying one keeps its entry and its
// listeners; whatever is keyed by the dying window's pointer always goes.
void CppLua::DelLayerNode(ZrLayer* layer) {
  if (!layer) return;
  const std::string& name = layer->getName();
  if (!name.empty()) {
    auto found = m_mapUseLayerID.find(name);
    // True when a newer window has registered under this name. Its listeners are stored by name,
    // so unregistering them here would silence the new window.
    bool heldByOther = found != m_mapUseLayerID.end() && found->second && found->second != layer;
    if (!heldByOther) LuaEventManage::getInstance()->Unregister(name);
    if (found != m_mapUseLayerID.end() && found->second == layer) m_mapUseLayerID.erase(found);
  }
  if (m_pMainLayer == layer) m_pMainLayer = nullptr;
  if (m_pBagLayer == layer) m_pBagLayer = nullptr;
  if (m_pStorageLayer == layer) m_pStorageLayer = nullptr;
  // From here on everything is matched by pointer, so it is removed even when the window has no
  // name or has lost its entry. A timer or waiting label left behind would keep a dangling window
  // pointer.
  purgeBindings(layer);
  std::erase_if(m_VecSearchName, [&](const sSearchNameData& d) { return d.pLayer == layer; });
  std::erase_if(m_vecTimeEvent, [&](const sTimeFucEvent& t) { return t.pLayer == layer; });
}

// Only forgets: no window or widget is deleted, as the engine's tree owns them. A new per-window
// container must be added both here and to the clean-up for a single window.
void CppLua::ClearAllData() {
  m_mapUseLayerID.clear();
  m_MapHpBind.clear();
  m_MapMpBind.clear();
  m_MapExpBind.clear();
  m_MapHpText.clear();
  m_MapMpText.clear();
  m_MapExpText.clear();
  m_MapLevel.clear();
  m_MapMyName.clear();
  m_mapMyPower_1.clear();
  m_mapMyPower_2.clear();
  m_mapBagItem.clear();
  m_mapStoneItem.clear();
  m_MapListenItem.clear();
  m_MapBagSpace.clear();
  m_MapStorageSpace.clear();
  m_MapBagGold.clear();
  m_MapBagYuanBao.clear();
  m_MapBagBindGold.clear();
  m_MapBagBindYuanBao.clear();
  m_MapEquipOnEvent.clear();
  m_MapEquipOffEvent.clear();
  m_mapItemCD.clear();
  m_VecEquipLayer.clear();
  m_vecTimeEvent.clear();
  m_VecSearchName.clear();
  m_mapTranslateEdit.clear();
  m_TouchPos = engine::Vec2();
  m_pMainLayer = nullptr;
  m_pBagLayer = nullptr;
  m_pStorageLayer = nullptr;
  resetRemembered();
  LuaEventManage::destroyInstance();
}

// Nodes and the guide -------------------------------------------------------

void CppLua::AddNodeInfo(const std::string& window, const std::string& name, engine::Node* node) {
  if (window.empty()) return;
  if (ZrLayer* layer = GetUsedLayer(window)) layer->AddNodeInfo(name, node);
}

// Null for an unregistered window as well as for an empty node name.
engine::Node* CppLua::GetNode(const std::string& window, const std::string& name) const {
  ZrLayer* layer = GetUsedLayer(window);
  return layer && !name.empty() ? layer->GetNodeByName(name) : nullptr;
}

// A guide window that is registered but hidden does not count, which is what lets
// CloseLayerExceptGuide go on.
bool CppLua::IsDoingGuide() const {
  if (m_sGuideWndName.empty()) return false;
  ZrLayer* guide = GetUsedLayer(m_sGuideWndName);
  return guide && guide->isVisible();
}

// Edit boxes ------------------------------------------------------------------

void CppLua::AddEditBox(ZrEditBox* box) {
  if (box) m_mapTranslateEdit.try_emplace(box);
}

void CppLua::DelEditBox(ZrEditBox* box) { m_mapTranslateEdit.erase(box); }

// Empties the entries but keeps the box registered, so GetEditBoxTranslateEntry then returns an
// empty map, not null.
void CppLua::ClearEditBox(ZrEditBox* box) {
  auto found = m_mapTranslateEdit.find(box);
  if (found != m_mapTranslateEdit.end()) found->second.mapTranslate.clear();
}

// The pointer leads into the stored entry: it stays valid while other boxes come and go, but not
// after DelEditBox for this box or ClearAllData.
std::map<std::string, std::string>* CppLua::GetEditBoxTranslateEntry(ZrEditBox* box) {
  auto found = m_mapTranslateEdit.find(box);
  return found == m_mapTranslateEdit.end() ? nullptr : &found->second.mapTranslate;
}

// A key added again takes the new value.
void CppLua::AddEditBoxEntry(ZrEditBox* box, const std::string& key, const std::string& value) {
  if (box) m_mapTranslateEdit[box].mapTranslate[key] = value;
}

// Player names ----------------------------------------------------------------

void CppLua::fillName(ZrLabel* label, const std::string& format, const std::string& name) {
  label->setString(format.empty() ? name : replaceStr(format, "%s", name));
}

// A known name is filled in at once, whether or not the window is registered. Otherwise the
// request waits under its window, so that DelLayerNode can drop it; for an unregistered window it
// is not kept.
void CppLua::SearchPlayerName(const std::string& window, ZrLabel* label, uint32_t roleId,
                              const std::string& format) {
  if (!label) return;
  std::string name;
  if (NameMgr2::getInstance()->queryName(roleId, name)) {
    fillName(label, format, name);
    return;
  }
  if (ZrLayer* layer = GetUsedLayer(window))
    m_VecSearchName.push_back({layer, label, roleId, format});
}

// The label may have died while its name was asked for.
void CppLua::onGetPlayerName(unsigned int roleId, const std::string& name) {
  // One answer serves every label waiting for this role, and each such request is removed even if
  // its label could not be filled.
  std::erase_if(m_VecSearchName, [&](const sSearchNameData& waiting) {
    if (waiting.uPlayerID != roleId) return false;
    // The registry check must come first: it looks at the pointer without using the label, and
    // only a live label may be asked for its type. With format "[%s]" and name "Ann" the label
    // shows "[Ann]".
    if (!engine::LuaObjcet::isNull(waiting.pLabel) && waiting.pLabel->GetNodeType() == NT_Text)
      fillName(waiting.pLabel, waiting.strInfo, name);
    return true;
  });
}
