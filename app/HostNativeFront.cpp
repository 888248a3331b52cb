// The host on the native front-end screens: what a player taps on the
// server list, the login screen and role selection when the stages build
// their own screens. Every act goes through the touch input at the centre
// of the part, and waits for the part to show its picture (a part without
// one has no size, so a finger would miss it). The password typed is
// never traced.
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "Framework/SelectRoleMgr.h"
#include "Framework/World.h"
#include "GameUI/FrontEnd/LoginUi.h"
#include "GameUI/FrontEnd/RealNameUI.h"
#include "GameUI/FrontEnd/RegisterUi.h"
#include "GameUI/FrontEnd/SelectRoleLayerUI.h"
#include "GameUI/FrontEnd/SelectServerUI.h"
#include "GameUI/FrontEnd/ServerListWindows.h"
#include "HostJob.h"
#include "Utils/Uitls.h"
#include "ZrExtend/CLuaNode.h"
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
  follow_capture();
  tap_real_name();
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

// 0: what the screen opened on: with no saved account the registration
// (acts 10 on), with one counting down its wait (act 20), else the
// account and the password typed; 1: Login tapped.
void HostJob::tap_login() {
  LoginUi* screen = shown<LoginUi>();
  if (!screen) return;
  if (m_nativeAct >= 10 && m_nativeAct < 20) return tap_registration(screen);
  if (m_nativeAct == 20) {
    if (screen->waitTime() > 0) return;
    hostTrace("second start: automatic login of " + screen->accountField()->getText() + " after " +
              std::to_string(m_autoWait) + " s");
    m_nativeAct = 21;
    return;
  }
  if (m_nativeAct > 1) return;
  if (m_nativeAct == 0) {
    // The countdown runs by the frames' clock from the screen's entry,
    // whether its panel's picture came or not.
    if (!screen->accountField()->getText().empty() &&
        screen->autoLoginFrame()->getPosition() != LoginUi::kHidden && screen->waitTime() > 0) {
      m_autoWait = screen->waitTime();
      m_nativeAct = 20;
      return;
    }
    if (!showing(screen->accountField())) return;
    if (screen->accountField()->getText().empty()) {
      if (!showing(screen->registerButton())) return;
      hostTrace("login screen: no saved account; Register tapped");
      touch(screen->registerButton());
      m_nativeAct = 10;
      return;
    }
    if (!showing(screen->passwordField())) return;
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

namespace {

const char kCapturePrefix[] = "KELV_Regist_";

std::vector<std::string> captures() {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(Uitls::shareHinstance()->getCamarepath(), error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kCapturePrefix, 0) == 0 && name.size() > 4 &&
        name.compare(name.size() - 4, 4, ".png") == 0)
      names.push_back(name);
  }
  return names;
}

}  // namespace

// 10: the random fill tapped once the screen shows; 11: Register tapped
// once the fill is in; 12: the screen gone, so the registration was
// answered and the login went out with the new account.
void HostJob::tap_registration(LoginUi* screen) {
  RegisterUi* registration = screen->registerLayer();
  if (m_nativeAct == 10) {
    if (!registration || !showing(registration->randomButton())) return;
    touch(registration->randomButton());
    m_nativeAct = 11;
    return;
  }
  if (m_nativeAct == 11) {
    if (!registration || registration->accountField()->getText().empty() ||
        !showing(registration->registerButton()) || !registration->registerButton()->isEnabled())
      return;
    m_registered = registration->accountField()->getText();
    m_capturesBefore = captures();
    touch(registration->registerButton());
    m_nativeAct = 12;
    return;
  }
  if (registration) return;
  m_nativeAct = 13;
}

// The login screen's capture after the registration: written after the
// login went on, so looked for on every stage.
void HostJob::follow_capture() {
  if (m_registered.empty() || m_captureTold) return;
  for (const std::string& name : captures())
    if (std::find(m_capturesBefore.begin(), m_capturesBefore.end(), name) ==
        m_capturesBefore.end()) {
      m_captureTold = true;
      hostTrace("registered " + m_registered + "; capture " + name);
      return;
    }
}

// The form the login server asked for, filled and sent once; accepted when
// it is gone from the scene (a refusal keeps it, its button enabled).
void HostJob::tap_real_name() {
  if (m_realNameAct == 2) return;
  RealNameUI* form = shown<RealNameUI>();
  if (m_realNameAct == 1) {
    if (form) return;
    hostTrace("real name asked: sent, accepted");
    m_realNameAct = 2;
    return;
  }
  // The registration is told first.
  if (!form || (!m_registered.empty() && !m_captureTold) || !showing(form->nameField()) ||
      !showing(form->identityField()) || !showing(form->sendButton()))
    return;
  type_into(form->nameField(), m_plan.legalName);
  type_into(form->identityField(), m_plan.identity);
  touch(form->sendButton());
  m_realNameAct = 1;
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
    m_createdAs = screen->createType() == 0 ? "warrior, male"
                                            : "type " + std::to_string(screen->createType());
    hostTrace("role selection: creating \"" + screen->nameField()->getText() + "\" (" +
              m_createdAs + "), OK tapped");
    touch(screen->okButton());
    m_nativeAct = 3;
    return;
  }
  if (screen->isCreating() || roles.empty() || screen->GetSelectRoleID() == 0 ||
      !showing(screen->enterButton()) || !screen->enterButton()->isEnabled())
    return;
  m_chosen = true;
  if (!m_createdAs.empty())
    hostTrace("role selection: no role; created one (" + m_createdAs + "); entering");
  step(HostStep::RoleChosen,
       "role chosen: " + std::to_string(screen->GetSelectRoleID()) + "; Enter tapped");
  touch(screen->enterButton());
}
