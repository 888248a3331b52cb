// The host on the native front-end screens: what a player taps on the
// server list, the login screen and role selection when the stages build
// their own screens. Every act goes through the touch input at the centre
// of the part, and waits for the part to show its picture (a part without
// one has no size, so a finger would miss it). The password typed is
// never traced.
#include <string>

#include "Framework/SelectRoleMgr.h"
#include "Framework/World.h"
#include "GameUI/FrontEnd/LoginUi.h"
#include "GameUI/FrontEnd/SelectRoleLayerUI.h"
#include "GameUI/FrontEnd/SelectServerUI.h"
#include "GameUI/FrontEnd/ServerListWindows.h"
#include "HostJob.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrCheckBox.h"
#include "ZrExtend/ZrEditBox.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/TouchInput.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/ui/EditBox.h"

namespace {

template <class Screen>
Screen* find_in(engine::Node* node) {
  if (!node) return nullptr;
  if (auto* screen = dynamic_cast<Screen*>(node)) return screen;
  for (engine::Node* child : node->getChildren())
    if (Screen* screen = find_in<Screen>(child)) return screen;
  return nullptr;
}

template <class Screen>
Screen* shown() {
  return find_in<Screen>(engine::Director::getInstance()->getRunningScene());
}

// The part can be touched: it has its picture's size and shows.
bool showing(const engine::Node* node) {
  if (!node || node->getContentSize().width <= 0 || node->getContentSize().height <= 0)
    return false;
  for (const engine::Node* n = node; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

void touch(const engine::Node* node) {
  const engine::Size& size = node->getContentSize();
  engine::Director::getInstance()->getTouchInput()->tap(
      1, node->convertToWorldSpace({size.width / 2, size.height / 2}));
}

// A tap on the field opens the keyboard on it; the text is typed and the
// keyboard closed, as a player's "done" key would.
void type_into(ZrEditBox* field, const std::string& text) {
  touch(field);
  if (!field->isKeyboardOpen()) field->openKeyboard();
  field->setText("");
  engine::ui::EditBox::typeText(text);
  field->closeKeyboard();
}

}  // namespace

void HostJob::tap_native_front(SCENE_TYPE stage) {
  if (stage == ET_ServerList && !m_confirmed) tap_server_list();
  if (stage == ET_Login) tap_login();
  if (stage == ET_SelectRole && !m_chosen) tap_role_selection();
}

// 0: the list loaded, the zone row tapped; 1: the server's row tapped once
// the zone shows; 2: the agreement closed and ticked when asked for; 3: OK.
void HostJob::tap_server_list() {
  SelectServerUI* screen = shown<SelectServerUI>();
  if (!screen || screen->zoneItems().empty()) return;
  const std::vector<MyServerZone>& zones = screen->zones();
  // The zone shown first that lists the plan's server, and its row.
  int zone = -1;
  int row = -1;
  for (size_t z = 0; z < zones.size() && zone < 0; ++z)
    for (size_t s = 0; s < zones[z].serverList.size(); ++s)
      if (zones[z].serverList[s].ip == m_plan.host && zones[z].serverList[s].port == m_plan.port) {
        zone = static_cast<int>(z);
        row = static_cast<int>(s);
        break;
      }
  if (m_nativeAct == 0) {
    std::string line =
        "server list: " + std::to_string(zones.size() > 2 ? zones.size() - 2 : 0) + " zones";
    if (zones.size() >= 2)
      line += ", " + zones[1].name + " " + std::to_string(zones[1].serverList.size()) +
              (zones[1].serverList.size() == 1 ? " server" : " servers");
    line += "; opened on " + zones[static_cast<size_t>(std::max(screen->selectedZone(), 0))].name;
    hostTrace(line);
    if (zone < 0) {
      m_failure = "the server list does not hold " + address();
      return;
    }
    touch(screen->zoneItems()[static_cast<size_t>(zone)].pNode);
    m_nativeAct = 1;
    return;
  }
  if (screen->selectedZone() != zone || screen->serverItems().size() <= static_cast<size_t>(row))
    return;
  if (m_nativeAct == 1) {
    touch(screen->serverItems()[static_cast<size_t>(row)].pNode);
    m_nativeAct = 2;
    return;
  }
  if (screen->selectedServer() != row) return;
  if (m_nativeAct == 2) {
    // The agreement opens by itself while it is not accepted; it is read
    // and closed first.
    if (auto* agreement = find_in<LayerUserAgreement>(screen)) {
      ZrButton* close = find_in<ZrButton>(agreement);
      if (!showing(close)) return;
      hostTrace("server list: the user agreement read and closed");
      touch(close);
      return;
    }
    if (ZrCheckBox* box = screen->agreementBox(); box && !screen->agreed()) {
      if (!showing(box)) return;
      touch(box);
      hostTrace("server list: the user agreement ticked");
    }
    m_nativeAct = 3;
    return;
  }
  if (!screen->agreed() || !showing(screen->okButton())) return;
  const MyServer& server = zones[static_cast<size_t>(zone)].serverList[static_cast<size_t>(row)];
  hostTrace("server list: " + server.CnName + " of " + zones[static_cast<size_t>(zone)].name +
            " at " + address() + ", OK tapped");
  m_confirmed = true;
  touch(screen->okButton());
}

// 0: the account and the password typed; 1: Login tapped.
void HostJob::tap_login() {
  LoginUi* screen = shown<LoginUi>();
  if (!screen || m_nativeAct > 1) return;
  if (m_nativeAct == 0) {
    if (!showing(screen->accountField()) || !showing(screen->passwordField())) return;
    type_into(screen->accountField(), m_plan.user);
    type_into(screen->passwordField(), m_plan.password);
    hostTrace("login screen: account " + m_plan.user + " and its password typed");
    m_nativeAct = 1;
    return;
  }
  if (!showing(screen->loginButton()) || !screen->loginButton()->isEnabled()) return;
  hostTrace("login screen: Login tapped, connecting to the login server " + address());
  touch(screen->loginButton());
  m_nativeAct = 2;
}

// 0: the list came: Create tapped when it is empty; 1: the random name
// tapped once the word filter can pass it; 2: OK; 3: Enter on the role.
void HostJob::tap_role_selection() {
  SelectRoleLayerUI* screen = shown<SelectRoleLayerUI>();
  if (!screen || !m_rolesListed) return;
  const VecRoleInfo& roles = SelectRoleMgr::getInstance()->GetAllRoleInfo();
  if (m_nativeAct == 0) {
    if (!roles.empty()) {
      hostTrace("role selection: " + std::to_string(roles.size()) +
                (roles.size() == 1 ? " role" : " roles"));
      m_nativeAct = 3;
      return;
    }
    if (!showing(screen->createButton())) return;
    hostTrace("role selection: no role; Create tapped");
    touch(screen->createButton());
    m_nativeAct = 1;
    return;
  }
  if (m_nativeAct == 1) {
    if (!screen->isCreating() || !showing(screen->randomNameButton()) ||
        !World::getInstance()->isReadKeyWords())
      return;
    touch(screen->randomNameButton());
    m_nativeAct = 2;
    return;
  }
  if (m_nativeAct == 2) {
    if (!showing(screen->okButton()) || screen->nameField()->getText().empty()) return;
    hostTrace("role selection: creating \"" + screen->nameField()->getText() + "\" (" +
              (screen->createType() == 0 ? "warrior, male"
                                         : "type " + std::to_string(screen->createType())) +
              "), OK tapped");
    touch(screen->okButton());
    m_nativeAct = 3;
    return;
  }
  if (screen->isCreating() || roles.empty() || screen->GetSelectRoleID() == 0 ||
      !showing(screen->enterButton()) || !screen->enterButton()->isEnabled())
    return;
  m_chosen = true;
  step(HostStep::RoleChosen,
       "role chosen: " + std::to_string(screen->GetSelectRoleID()) + "; Enter tapped");
  touch(screen->enterButton());
}
