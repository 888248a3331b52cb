/*
 * Shows a list of server zones beside the servers of the chosen zone, and sets the client up for
 * the server that is confirmed. init() builds the widgets from built-in values or the store's
 * record; after a delay InitServerListData() reads "serverlist.xml" into m_vecMyServerData, where
 * a zone's index is also its key in the zone list. Choosing a zone refills the server list and
 * then chooses a server in it, so the two current indexes move together. confirm() works from
 * those indexes alone: it stores the choice, points resources, scripts and login at it, and
 * returns to the previous scene.
 */
#include "GameUI/FrontEnd/SelectServerUI.h"

#include <tinyxml2.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <utility>

#include "Base/ClientCfg.h"
#include "Base/StringHelpers.h"
#include "Base/TextEncoding.h"
#include "Framework/LoginMgr.h"
#include "Framework/StageSwitch.h"
#include "GameLogic/CMgrResource.h"
#include "GameLogic/ZrAnimationCache.h"
#include "GameUI/FrontEnd/FrontEndConfig.h"
#include "GameUI/FrontEnd/ServerListWindows.h"
#include "GameUI/MessageBoxUi.h"
#include "Script/DecodeStringData.h"
#include "Script/LoadGameToLua.h"
#include "Script/LuaControl.h"
#include "Script/WebPay.h"
#include "Utils/UIHelper.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/UIScrollFrame.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrCheckBox.h"
#include "ZrExtend/ZrLabel.h"
#include "platform/android/Log.h"
#include "platform/engine/Engine.h"

namespace {

constexpr const char* kTag = "SelectServerUI";
// A bit of a server's status attribute. It puts the server into the recommended zone, and
// addServerItem tests the same bit for the second state picture.
constexpr int kRecommended = 0x100;
constexpr int kWindowZOrder = 100;

// An integer attribute read whole as a decimal number; out of range, or
// not a number, counts as absent.
std::optional<int> intAttribute(const tinyxml2::XMLElement* element, const char* name) {
  // Returns an empty optional, not 0, for a missing attribute, so a caller can tell "no status"
  // from "status 0"; callers that don't care add value_or(0).
  const char* text = element->Attribute(name);
  if (!text) return std::nullopt;
  std::string_view view(text);
  while (!view.empty() && (view.front() == ' ' || view.front() == '\t')) view.remove_prefix(1);
  // std::from_chars accepts neither leading blanks nor a plus sign, so both are stripped by hand
  // first; "  +80" is read as 80.
  if (!view.empty() && view.front() == '+') view.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
  // A number too large for int sets the error too, so 99999999999 counts as absent and is not cut
  // down to some other value.
  if (error != std::errc() || end == view.data()) return std::nullopt;
  return value;
}

// A missing attribute and an empty one look the same to callers; listed() relies on this to turn
// both away with one test.
std::string textAttribute(const tinyxml2::XMLElement* element, const char* name) {
  const char* text = element->Attribute(name);
  return text ? text : "";
}

// Any number but 0 hides the element. A missing or unreadable hide attribute leaves it shown.
bool hidden(const tinyxml2::XMLElement* element) {
  return intAttribute(element, "hide").value_or(0) != 0;
}

// Missing text becomes an empty string and missing numbers become 0. The zone's name and version
// are copied into the server, so it can be stored and logged in to without looking its zone up
// again.
MyServer serverOf(const tinyxml2::XMLElement* element, const std::string& zone,
                  const std::string& version) {
  MyServer server;
  server.name = textAttribute(element, "name");
  server.CnName = textAttribute(element, "cnname");
  server.ip = textAttribute(element, "ip");
  server.status = intAttribute(element, "status").value_or(0);
  server.serial = intAttribute(element, "serial").value_or(0);
  server.port = intAttribute(element, "port").value_or(0);
  server.id = textAttribute(element, "id");
  server.ZoneName = zone;
  server.ZoneVersion = version;
  return server;
}

// An entry without an ip can't be connected to, so none of the three kinds of zone takes it in.
bool listed(const tinyxml2::XMLElement* server) { return !textAttribute(server, "ip").empty(); }

// Only ip and port decide. Two entries with different names or zones but the same address count as
// one server, and the one met first is kept.
bool sameAddress(const std::vector<MyServer>& servers, const MyServer& server) {
  for (const MyServer& each : servers)
    if (each.ip == server.ip && each.port == server.port) return true;
  return false;
}

// 0 anchors a caption at its left edge, 1 at its centre and every other number at its right edge,
// always at half height, so a longer text grows away from the given position.
engine::Vec2 captionAnchor(int code) {
  if (code == 0) return {0, 0.5f};
  if (code == 1) return {0.5f, 0.5f};
  return {1, 0.5f};
}

// The looks are passed as the picture itself, then the one numbered 2, then the one numbered 1;
// the order isn't ascending and has to stay so. The result can be null, which the callers test
// before they use it.
ZrButton* threeLookButton(const std::string& picture) {
  return ZrButton::create(picture, getZPKImageName(picture, 2), getZPKImageName(picture, 1));
}

}  // namespace

SelectServerUI* SelectServerUI::create() { return engine::create<SelectServerUI>(); }

SelectServerUI::SelectServerUI() = default;

SelectServerUI::~SelectServerUI() = default;

// For port 7000 and version 3 the key is "<ip>_7000_3". It is written to the settings and compared
// as whole text on the next start, so a change of format would make the stored recent servers
// unfindable.
std::string SelectServerUI::serverKey(const MyServer& server) {
  return server.ip + "_" + std::to_string(server.port) + "_" + server.ZoneVersion;
}

// Each text of the record is decoded on its own, and one that can't be opened leaves its group at
// the values it had. Within a group the setValue calls follow the order of the fields in the text;
// swapping two of them would put values into the wrong members.
void SelectServerUI::SetPicData(const SelectServerUIPicData* record) {
  if (!record) return;
  DecodeStringData reader;
  if (reader.init(record->strMainPic)) {
    reader.setValue(m_strBoxFramePic);
    reader.setValue(m_iBoxFrameDir);
    reader.setValue(m_ptBoxPos);
  }
  if (reader.init(record->strBtnOKPicData)) {
    reader.setValue(m_strBtnOKPic);
    reader.setValue(m_ptBtnOKPos);
  }
  if (reader.init(record->strbtnClassification)) {
    reader.setValue(m_btnClassificationPic);
    reader.setValue(m_btnClassification);
  }
  if (reader.init(record->strBtnBackPicData)) {
    reader.setValue(m_strBtnBackPic);
    reader.setValue(m_ptBtnBackPos);
  }
  if (reader.init(record->strGameListData)) {
    reader.setValue(m_szGameListSize);
    reader.setValue(m_ptGameListPos);
    reader.setValue(m_iGameListItemHeight);
  }
  if (reader.init(record->strGameItemData)) {
    reader.setValue(m_strGameItemPic);
    reader.setValue(m_c3GameNameColor);
    reader.setValue(m_iGameNameSize);
    reader.setValue(m_iGameNamePosType);
    reader.setValue(m_ptGameNamePos);
  }
  if (reader.init(record->strServerListData)) {
    reader.setValue(m_szServerListSize);
    reader.setValue(m_ptServerListPos);
    reader.setValue(m_iServerListItemHeight);
  }
  if (reader.init(record->strServerItemData)) {
    reader.setValue(m_strServerItemPic);
    // The size comes before the colour here, while the zone item above has the colour first. The
    // two groups are not interchangeable.
    reader.setValue(m_iNameSize);
    reader.setValue(m_c3NameColor);
    reader.setValue(m_iNamePosType);
    reader.setValue(m_ptNamePos);
  }
  if (reader.init(record->strServerState_1_Data)) {
    // Reads as many pictures as the array holds and only then the position, so the array's size is
    // part of the text's format.
    for (std::string& picture : m_strState_1_Pic) reader.setValue(picture);
    reader.setValue(m_ptState_1_Pos);
  }
  if (reader.init(record->strServerState_2_Data)) {
    for (std::string& picture : m_strState_2_Pic) reader.setValue(picture);
    reader.setValue(m_ptState_2_Pos);
  }
}

bool SelectServerUI::init() {
  if (!Layer::init()) return false;
  if (engine::Sprite* empty = engine::Sprite::create("empty.png")) addChild(empty);
  setContentSize(engine::Director::getInstance()->getWinSize());

  // These built-in positions must be set before SetPicData runs; set afterwards, they would
  // overwrite what the record gave.
  m_ptBtnOKPos = {1000, 50};
  m_ptBtnBackPos = {200, 50};
  m_btnClassification = {150, 0};
  const SelectServerUIPicData* record = LoadGameToLua::getInstance()->GetSelectServerUIPicData();
  if (record->bSet) SetPicData(record);

  m_MainFrame = CLuaNode::create();
  m_MainFrame->loadZPK(m_strBoxFramePic);
  int x = 0;
  int y = 0;
  // Fills x and y from the direction code, so the frame follows the window and needs no fixed
  // coordinates. The buttons and lists are children of the frame and move with it.
  GetWinDirPos(x, y, m_iBoxFrameDir);
  m_MainFrame->setPosition(static_cast<float>(x), static_cast<float>(y));
  addChild(m_MainFrame, 0, 0);

  auto* listener = engine::EventListenerTouchOneByOne::create();
  // touchBegan accepts every touch, and with swallowing on nothing beneath this screen gets one.
  // The buttons are drawn above the screen and so are asked before it.
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return touchBegan(t, e); };
  listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { touchMoved(t, e); };
  listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { touchEnded(t, e); };
  listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { touchCancelled(t, e); };
  // The listener belongs to this node and goes when the node goes, so the captured this doesn't
  // outlive the screen.
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

  m_BtnOK = threeLookButton(m_strBtnOKPic);
  // No picture, no button: the screen is still built, and the other ways to confirm keep working.
  if (m_BtnOK) {
    m_BtnOK->setTouchEnabled(true);
    m_BtnOK->setPosition(m_ptBtnOKPos);
    m_BtnOK->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType event) {
          BtnOKCallBack(sender, event);
        });
    m_MainFrame->addChild(m_BtnOK, 20);
  }
  m_BackBtn = threeLookButton(m_strBtnBackPic);
  if (m_BackBtn) {
    m_BackBtn->setTouchEnabled(true);
    m_BackBtn->setPosition(m_ptBtnBackPos);
    m_BackBtn->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType event) {
          BtnCancelCallBack(sender, event);
        });
    m_MainFrame->addChild(m_BackBtn, 2);
  }

  // The screen's own listener hands every touch to both lists, so theirs
  // stand down.
  m_GameListFrame = CCScrollFrame::create(m_szGameListSize, false, nullptr);
  if (m_GameListFrame) {
    m_GameListFrame->setPosition(m_ptGameListPos);
    m_GameListFrame->SetItemHeight(static_cast<float>(m_iGameListItemHeight));
    m_GameListFrame->clickOnceCallFunc = [this](engine::Node* item) { SingleGameClick(item); };
    m_GameListFrame->SetAutoUpdate(false);
    m_GameListFrame->SetShowSelBoxVisible(false);
    m_GameListFrame->SetBacksetOpacity(0);
    m_MainFrame->addChild(m_GameListFrame);
    getEventDispatcher()->removeEventListenersForTarget(m_GameListFrame);
  }
  m_ServerListFrame = CCScrollFrame::create(m_szServerListSize, false, nullptr);
  if (m_ServerListFrame) {
    m_ServerListFrame->setPosition(m_ptServerListPos);
    // The grid places items side by side; addServerItem makes each half as wide as the list's item
    // size, which gives two servers to a row.
    m_ServerListFrame->SetLayoutType(CCScrollFrame::LayoutGrid);
    m_ServerListFrame->SetItemHeight(static_cast<float>(m_iServerListItemHeight));
    m_ServerListFrame->clickOnceCallFunc = [this](engine::Node* item) { SingleClick(item); };
    m_ServerListFrame->clickDoubleCallFunc = [this](engine::Node* item) {
      DoubleServerClick(item);
    };
    m_ServerListFrame->SetAutoUpdate(false);
    m_ServerListFrame->SetShowSelBoxVisible(false);
    m_ServerListFrame->SetBacksetOpacity(0);
    m_ServerListFrame->setVisible(true);
    m_MainFrame->addChild(m_ServerListFrame, 10);
    getEventDispatcher()->removeEventListenersForTarget(m_ServerListFrame);
  }

  stopAllActions();
  // The list is read only after kLoadDelay. Until then m_vecMyServerData is empty, and confirm()
  // gets no further than its index checks. The action belongs to this node, so it is dropped if
  // the screen is cleaned up first.
  runAction(engine::Sequence::create(engine::DelayTime::create(kLoadDelay),
                                     engine::CallFunc::create([this] { InitServerListData(); })));

  if (!m_btnClassificationPic.empty()) {
    // All three looks are the same picture here, so a press is shown by the pressed action enabled
    // below and not by a change of picture.
    if (ZrButton* groups = ZrButton::create(m_btnClassificationPic, m_btnClassificationPic,
                                            m_btnClassificationPic)) {
      groups->setTouchEnabled(true);
      groups->setScale(0.3f);
      groups->setPressedActionEnabled(true);
      groups->setPosition(m_btnClassification);
      groups->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType event) {
        if (event != engine::ui::Widget::TouchEventType::ENDED) return;
        // Added to the screen and not to the frame: at order 100 it lies over the whole frame,
        // which sits at 0.
        if (CLayerClassification* window = CLayerClassification::create())
          addChild(window, kWindowZOrder);
      });
      m_MainFrame->addChild(groups, 20);
    }
  }
  // Done last because it can open the agreement window at once, over everything built above.
  addAgreementBox();
  return true;
}

void SelectServerUI::addAgreementBox() {
  const std::string& text =
      LoadGameToLua::getInstance()->GetSelectServerUIPicData()->strBtnUserAgreement;
  // Without a text there is no box to tick, and m_bAgree keeps the value of its declaration;
  // confirm() then goes by that.
  if (text.empty()) return;
  m_bAgree = ClientCfg::getInstance()->getInt("general", "UserAgreement", 0) != 0;
  std::string picture;
  engine::Vec2 position;
  engine::Color3B colour{255, 255, 255};
  int fontSize = 20;
  std::string caption;
  DecodeStringData reader;
  // The text holds picture, position, colour, font size and caption in this order. If it can't be
  // opened, white and size 20 stay in force.
  if (reader.init(text)) {
    reader.setValue(picture);
    reader.setValue(position);
    reader.setValue(colour);
    reader.setValue(fontSize);
    reader.setValue(caption);
  }
  const std::string box = getZPKImageName(picture, 1);
  const std::string cross = getZPKImageName(picture, 2);
  m_AgreeBox = ZrCheckBox::create(box, box, cross, cross, cross);
  if (m_AgreeBox) {
    m_AgreeBox->setSelected(m_bAgree);
    m_AgreeBox->setPosition(position);
    m_AgreeBox->addEventListener(
        [this](engine::Ref* sender, engine::ui::CheckBox::EventType event) {
          onAgreement(sender, event);
        });
    addChild(m_AgreeBox);
    const engine::Size size = m_AgreeBox->getContentSize();
    if (__TouchText* link = __TouchText::create()) {
      // Sizes below 1 are raised to 1 before the cast; -1 turned straight into unsigned would
      // become 4294967295.
      link->CreateLineFont(static_cast<unsigned>(fontSize < 1 ? 1 : fontSize));
      link->SetLineFontColor(colour, colour);
      link->SetLineShowWord(GBKToUTF8(caption), 2);
      link->setAnchorPoint({0, 0.5f});
      // Starts at the right edge of the box and is centred on its height, in the box's own
      // coordinates, so the link follows the box wherever the record puts it.
      link->setPosition(size.width, size.height / 2);
      link->_touchEndFunc = [this](engine::Node*) { openAgreement(); };
      m_AgreeBox->addChild(link, 0);
    }
  }
  // Asked on each opening of the screen until the box has been ticked, even if the box itself
  // couldn't be created.
  if (!m_bAgree) openAgreement();
}

void SelectServerUI::onAgreement(engine::Ref*, engine::ui::CheckBox::EventType event) {
  // Called for ticking and for clearing alike, so taking the tick away is stored as 0 and makes
  // confirm() refuse again.
  m_bAgree = event == engine::ui::CheckBox::EventType::SELECTED;
  ClientCfg::getInstance()->setInt("general", "UserAgreement", m_bAgree ? 1 : 0);
}

void SelectServerUI::openAgreement() {
  if (LayerUserAgreement* window = LayerUserAgreement::create()) addChild(window, kWindowZOrder);
}

// Rebuilds everything from the settings and the file. The resulting order is fixed: index 0 is the
// recent servers, 1 the recommended ones, and the file's zones follow from 2. The starting
// selection below depends on it.
void SelectServerUI::InitServerListData() {
  m_vecMyServerData.clear();
  m_vecLastLoginServer.clear();
  ClientCfg* cfg = ClientCfg::getInstance();
  const int count = cfg->getInt("general", "LoginServerCount", 0);
  std::vector<std::string> stored;
  // The limit of 10000 keeps a damaged count in the settings from holding up the start with
  // useless look-ups. Gaps in the numbering are skipped.
  for (int i = 0; i < count && i < 10000; ++i) {
    std::string key = cfg->getString("general", "LoginIndex_" + std::to_string(i), "");
    if (!key.empty()) stored.push_back(std::move(key));
  }

  // A missing file gives no bytes and ends in the warning below, as does a file that doesn't
  // parse. The screen then still gets its first two zones, both empty.
  const engine::Bytes bytes = engine::FileUtils::getInstance()->getDataFromFile(
      engine::FileUtils::getInstance()->getWritablePath() + "serverlist.xml");
  tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
  const tinyxml2::XMLElement* root = nullptr;
  if (!bytes.empty() &&
      doc.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size()) == tinyxml2::XML_SUCCESS)
    root = doc.RootElement();
  else
    android::log_print(android::LogPriority::Warn, kTag, "serverlist.xml: no list to read");

  // Runs a function for each zone element and does nothing without a root, which spares the three
  // passes below a check of their own. It copies root, so it has to be created after root is set.
  auto zones = [root](auto each) {
    if (!root) return;
    for (const tinyxml2::XMLElement* zone = root->FirstChildElement("zone"); zone;
         zone = zone->NextSiblingElement("zone"))
      each(zone);
  };

  MyServerZone recent;
  recent.name = GBKToUTF8("\xce\xd2\xb5\xc4\xb7\xfe\xce\xf1\xc6\xf7");
  // With no stored keys nothing could match, so the pass over the whole file is left out.
  if (!stored.empty()) {
    // Visible servers in file order, each with its key, one per address. The stored keys are
    // matched against this list afterwards, because their order and not the file's decides what is
    // shown.
    std::vector<std::pair<std::string, MyServer>> collected;
    std::vector<MyServer> seen;
    zones([&](const tinyxml2::XMLElement* zone) {
      if (hidden(zone)) return;
      const std::string name = textAttribute(zone, "name");
      const std::string version = textAttribute(zone, "version");
      for (const tinyxml2::XMLElement* e = zone->FirstChildElement(); e;
           e = e->NextSiblingElement()) {
        if (!listed(e) || hidden(e)) continue;
        MyServer server = serverOf(e, name, version);
        if (sameAddress(seen, server)) continue;
        seen.push_back(server);
        // std::move is only a cast and the pair is built after both arguments are evaluated, so
        // serverKey still reads a complete server.
        collected.emplace_back(serverKey(server), std::move(server));
      }
    });
    // The outer loop runs over the stored keys, so the latest login stays on top. A key without a
    // match is dropped: with A, B and C stored and B gone from the file, A and C remain.
    for (const std::string& key : stored) {
      for (const auto& [serverKeyText, server] : collected) {
        if (serverKeyText != key) continue;
        // Grows in step with the list shown, so confirm() writes back only keys that were found
        // again.
        m_vecLastLoginServer.push_back(key);
        recent.serverList.push_back(server);
        break;
      }
    }
  }
  // Pushed even when empty; leaving it out would shift the recommended zone from index 1 to 0.
  m_vecMyServerData.push_back(std::move(recent));

  MyServerZone recommended;
  recommended.name = GBKToUTF8("\xcd\xc6 \xbc\xf6");
  zones([&](const tinyxml2::XMLElement* zone) {
    const std::string name = textAttribute(zone, "name");
    for (const tinyxml2::XMLElement* e = zone->FirstChildElement(); e;
         e = e->NextSiblingElement()) {
      const std::optional<int> status = intAttribute(e, "status");
      // The status must be present and have the bit set: 272, which is 0x110, qualifies and 16
      // does not. Only the server's own hide attribute is looked at here, not the zone's.
      if (!listed(e) || hidden(e) || !status || !(*status & kRecommended)) continue;
      MyServer server = serverOf(e, name, "");
      if (!sameAddress(recommended.serverList, server))
        recommended.serverList.push_back(std::move(server));
    }
  });
  m_vecMyServerData.push_back(std::move(recommended));

  zones([&](const tinyxml2::XMLElement* zone) {
    if (hidden(zone)) return;
    MyServerZone shown;
    shown.name = textAttribute(zone, "name");
    shown.version = textAttribute(zone, "version");
    // Set for a server with an address even if it is hidden. A zone whose servers are all hidden
    // therefore appears with an empty list, while one without any address is left out.
    bool any = false;
    for (const tinyxml2::XMLElement* e = zone->FirstChildElement(); e;
         e = e->NextSiblingElement()) {
      if (!listed(e)) continue;
      any = true;
      if (hidden(e)) continue;
      MyServer server = serverOf(e, shown.name, shown.version);
      if (!sameAddress(shown.serverList, server)) shown.serverList.push_back(std::move(server));
    }
    if (any) m_vecMyServerData.push_back(std::move(shown));
  });
  // Frees every element, root included, so zones must not be called after this. The servers hold
  // copies of their texts and are unaffected.
  doc.Clear();

  // The data above is complete even without a list to show it in.
  if (!m_GameListFrame) return;
  m_GameListFrame->ReleaseAllItem(true);
  // Holds plain pointers to the items just released, so it must be emptied together with them.
  m_VecGamePic.clear();
  // The key is the index in m_vecMyServerData; SingleGameClick uses it directly to find the zone
  // again.
  for (size_t k = 0; k < m_vecMyServerData.size(); ++k)
    addZoneItem(static_cast<int>(k), m_vecMyServerData[k]);
  m_GameListFrame->setVisible(true);
  m_GameListFrame->UpdateNodeFrame();
  // Someone who has never logged in starts on the recommended zone, anyone else on the recent
  // servers.
  m_GameListFrame->SetSelItem(count == 0 ? 1 : 0);
  // Called by hand to fill the server list for the starting zone. The null is fine, as the
  // function asks the list for its selection and ignores its argument.
  SingleGameClick(nullptr);
  m_GameListFrame->MoveToTop();
}

// Builds what zone and server items share: a widget of the given size in the list, in it a holder,
// and in the holder the normal and the selected picture. The callers reach the holder as the
// parent of pNormal and add their captions and marks to it.
SelectPicNode SelectServerUI::addItem(CCScrollFrame* list, int key, const engine::Size& size,
                                      const std::string& picture) {
  SelectPicNode item;
  engine::ui::Widget* widget = engine::ui::Widget::create();
  widget->setAnchorPoint({0, 0});
  // Must be off for the size set next to count; otherwise the widget would go by a size of its
  // own.
  widget->ignoreContentAdaptWithSize(false);
  widget->setContentSize(size);
  list->AddItem(widget, key);
  CLuaNode* holder = CLuaNode::create();
  holder->loadZPK(picture);
  // The inner cast drops the fraction, so a width of 125 puts the holder at 62 and not at 62.5,
  // where the picture would blur between pixels.
  holder->setPosition(static_cast<float>(static_cast<int>(size.width / 2)),
                      static_cast<float>(static_cast<int>(size.height / 2)));
  // The holder loads the picture only to take its size, which the children are placed in. At
  // opacity 0 it draws nothing itself, and with cascading off the children stay visible.
  holder->setOpacity(0);
  holder->setCascadeOpacityEnabled(false);
  widget->addChild(holder);
  item.pNode = widget;
  item.pNormal = CLuaNode::create();
  item.pNormal->loadZPK(picture);
  item.pNormal->setAnchorPoint({0, 0});
  item.pNormal->setPosition(0, 0);
  holder->addChild(item.pNormal);
  item.pSelect = CLuaNode::create();
  // The selected look is the picture numbered 3 counted from the normal one. It lies exactly over
  // the normal one and stays hidden until markSelected swaps them.
  item.pSelect->loadZPK(getZPKImageName(picture, 3));
  item.pSelect->setAnchorPoint({0, 0});
  item.pSelect->setPosition(0, 0);
  item.pSelect->setVisible(false);
  holder->addChild(item.pSelect);
  return item;
}

void SelectServerUI::addZoneItem(int key, const MyServerZone& zone) {
  SelectPicNode item =
      addItem(m_GameListFrame, key, m_GameListFrame->GetItemSize(), m_strGameItemPic);
  // Without this entry the item would still be listed but never change its look, since
  // markSelected goes through this vector only.
  m_VecGamePic.push_back(item);
  engine::Node* holder = item.pNormal->getParent();
  if (ZrLabel* caption = ZrLabel::createWithTTF(zone.name, ZrLabel::font_simsun,
                                                static_cast<float>(m_iGameNameSize))) {
    caption->setColor(m_c3GameNameColor);
    caption->setAnchorPoint(captionAnchor(m_iGameNamePosType));
    caption->setPosition(m_ptGameNamePos);
    holder->addChild(caption, 2, 3);
  }
}

void SelectServerUI::addServerItem(int key, const MyServer& server) {
  const engine::Size full = m_ServerListFrame->GetItemSize();
  SelectPicNode item =
      addItem(m_ServerListFrame, key, {full.width / 2, full.height}, m_strServerItemPic);
  m_VecServerPic.push_back(item);
  engine::Node* holder = item.pNormal->getParent();
  if (ZrLabel* caption = ZrLabel::createWithTTF(server.CnName, ZrLabel::font_simsun,
                                                static_cast<float>(m_iNameSize))) {
    caption->setColor(m_c3NameColor);
    caption->setAnchorPoint(captionAnchor(m_iNamePosType));
    caption->setPosition(m_ptNamePos);
    holder->addChild(caption, 20, 3);
  }
  const int status = server.status;
  CLuaNode* first = CLuaNode::create();
  // Status 0 takes the first picture, a status with bit 0x1000 the third, and any other the
  // second: 0x1010 gives the third, 0x10 the second.
  first->loadZPK(status == 0              ? m_strState_1_Pic[0]
                 : (status & 0x1000) != 0 ? m_strState_1_Pic[2]
                                          : m_strState_1_Pic[1]);
  first->setPosition(m_ptState_1_Pos);
  holder->addChild(first, 10);
  CLuaNode* second = CLuaNode::create();
  // The first bit that matches decides, so the order of the tests is a ranking: 0x110 shows the
  // first picture, though the recommended bit is set as well. With none of the three bits set the
  // mark is hidden.
  if (status & 0x10)
    second->loadZPK(m_strState_2_Pic[0]);
  else if (status & 0x100)
    second->loadZPK(m_strState_2_Pic[1]);
  else if (status & 0x1000)
    second->loadZPK(m_strState_2_Pic[2]);
  else
    second->setVisible(false);
  second->setPosition(m_ptState_2_Pos);
  holder->addChild(second, 10);
}

// Compares node pointers and sets both pictures of each item, so whichever item was selected
// before goes back to normal without being remembered.
void SelectServerUI::markSelected(std::vector<SelectPicNode>& items, engine::Node* selected) {
  for (SelectPicNode& item : items) {
    item.pSelect->setVisible(item.pNode == selected);
    item.pNormal->setVisible(item.pNode != selected);
  }
}

void SelectServerUI::SingleGameClick(engine::Node*) {
  if (!m_GameListFrame || !m_ServerListFrame) return;
  // The list is the source of truth for the selection; the node passed in is not used. That lets
  // InitServerListData call this without a click.
  m_iCurCheckGameIndex = m_GameListFrame->GetCurSelKey();
  if (engine::Node* selected = m_GameListFrame->GetItem(m_iCurCheckGameIndex))
    markSelected(m_VecGamePic, selected);
  // Emptied before the list releases its items, because it points to nodes that are about to go.
  m_VecServerPic.clear();
  // A key outside the zones, such as -1 for no selection, falls back to zone 0. The second test
  // further down covers the case of no zones at all.
  if (m_iCurCheckGameIndex < 0 ||
      m_iCurCheckGameIndex >= static_cast<int>(m_vecMyServerData.size()))
    m_iCurCheckGameIndex = 0;
  m_ServerListFrame->ReleaseAllItem(true);
  if (m_iCurCheckGameIndex < static_cast<int>(m_vecMyServerData.size())) {
    const std::vector<MyServer>& servers =
        m_vecMyServerData[static_cast<size_t>(m_iCurCheckGameIndex)].serverList;
    for (size_t k = 0; k < servers.size(); ++k) addServerItem(static_cast<int>(k), servers[k]);
  }
  m_ServerListFrame->SetSelItem(0);
  m_ServerListFrame->setVisible(true);
  m_ServerListFrame->UpdateNodeFrame();
  // Brings the server index in line with the new zone. Without it the index of the old zone would
  // stay and could name a different server.
  SingleClick(nullptr);
}

void SelectServerUI::SingleClick(engine::Node*) {
  if (!m_ServerListFrame || m_ServerListFrame->GetItemCount() == 0) {
    // An empty zone sets -1, which makes confirm() return without doing anything.
    m_iCurCheckServerIndex = -1;
    return;
  }
  m_iCurCheckServerIndex = m_ServerListFrame->GetCurSelKey();
  if (engine::Node* selected = m_ServerListFrame->GetItem(m_iCurCheckServerIndex))
    markSelected(m_VecServerPic, selected);
  const size_t zone = static_cast<size_t>(m_iCurCheckGameIndex < 0 ? 0 : m_iCurCheckGameIndex);
  const int servers = zone < m_vecMyServerData.size()
                          ? static_cast<int>(m_vecMyServerData[zone].serverList.size())
                          : 0;
  // A key outside the zone's servers falls back to the first one, so after this the index fits the
  // list filled from the same zone.
  if (m_iCurCheckServerIndex < 0 || m_iCurCheckServerIndex >= servers) m_iCurCheckServerIndex = 0;
}

// The list holds a single click back while it waits for a second tap, so
// the double-tapped server is taken as selected first.
void SelectServerUI::DoubleServerClick(engine::Node* item) {
  SingleClick(item);
  confirm();
}

void SelectServerUI::BtnOKCallBack(engine::Ref*, engine::ui::Widget::TouchEventType event) {
  // Acts on release only; presses, moves and cancelled touches arrive here as well and are
  // ignored.
  if (event == engine::ui::Widget::TouchEventType::ENDED) confirm();
}

void SelectServerUI::BtnCancelCallBack(engine::Ref*, engine::ui::Widget::TouchEventType event) {
  // Ends the engine's main loop, so this button closes the game; it doesn't lead back to another
  // screen.
  if (event == engine::ui::Widget::TouchEventType::ENDED) engine::Director::getInstance()->end();
}

// Reached from the OK button and from a double tap. Everything that can refuse comes first, so a
// refused choice leaves settings, paths and login data as they were.
void SelectServerUI::confirm() {
  if (!m_bAgree) {
    const std::string title = GBKToUTF8("\xcc\xe1\xca\xbe");
    const std::string text = GBKToUTF8(
        "\xc7\xeb\xcf\xc8\xb9\xb4\xd1\xa1\xcd\xac\xd2\xe2\xd3\xc3\xbb\xa7\xd0\xad\xd2\xe9");
    const std::string ok = GBKToUTF8("\xc8\xb7\xb6\xa8");
    if (MessageBoxUi* box = MessageBoxUi::createWithOneBtn(title.c_str(), text.c_str(), ok.c_str()))
      addChild(box);
    return;
  }
  // Both indexes may be -1, and the casts below would turn that into a huge unsigned number, so
  // this is tested before them.
  if (m_iCurCheckGameIndex < 0 || m_iCurCheckServerIndex < 0) return;
  const size_t zone = static_cast<size_t>(m_iCurCheckGameIndex);
  if (zone >= m_vecMyServerData.size()) return;
  const std::vector<MyServer>& servers = m_vecMyServerData[zone].serverList;
  if (static_cast<size_t>(m_iCurCheckServerIndex) >= servers.size()) return;
  // Taken by value, so the many calls below don't depend on m_vecMyServerData staying unchanged.
  const MyServer server = servers[static_cast<size_t>(m_iCurCheckServerIndex)];
  // The id names folders and a script path: a refused one confirms nothing.
  if (!ZrAnimationCache::isValidServerID(server.id)) {
    android::log_print(android::LogPriority::Warn, kTag,
                       "server \"%.64s\": game id refused, nothing confirmed", server.name.c_str());
    return;
  }
  m_strServerName = server.name;
  m_strAreaName = server.ZoneName;
  m_strCurIP = server.ip;
  m_iPort = server.port;

  ClientCfg* cfg = ClientCfg::getInstance();
  storeGeneralText("area", m_strAreaName);
  storeGeneralText("server", m_strServerName);
  storeGeneralText("gameid", server.id);
  // Written out before the resource and script set-up below, so the choice is already saved if
  // that part doesn't finish.
  cfg->flush();

  const std::string custom = "Custom/" + server.id + "/";
  // The server's folder, the script paths and the animation cache's id are all set before
  // CMgrResource::init() further down, so that what it loads is looked up for the chosen server.
  // Keep init() after them.
  CMgrResource::getInstance()->setCustom(custom);
  const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
  LuaControl::GetInstance()->SetPath(writable);
  LuaControl::GetInstance()->SetPathPre(writable + custom);
  ZrAnimationCache::getInstance()->setServerID(server.id);
  // strtoul reads leading digits only: "12ab" gives 12, and an id that starts with a letter gives
  // 0.
  WebPay::GetInstance()->SetServerID(
      static_cast<unsigned>(std::strtoul(server.id.c_str(), nullptr, 10)));
  CMgrResource::getInstance()->init();

  // The text made by std::to_string lives only until the end of this statement, so its pointer is
  // good for the duration of the call.
  LoginMgr::getInstance()->setSeverInfo(m_strServerName.c_str(), m_strCurIP.c_str(),
                                        std::to_string(m_iPort).c_str(),
                                        server.ZoneVersion.c_str());

  const std::string key = serverKey(server);
  // The chosen server goes to the front and the others follow in their old order without a second
  // copy of it: from A, B and C, choosing C stores C, A, B.
  std::vector<std::string> recent{key};
  for (const std::string& each : m_vecLastLoginServer) {
    // Tested before adding, so the list never outgrows the limit; the oldest entry is the one that
    // falls off.
    if (recent.size() >= kMaxRecentServers) break;
    if (each != key) recent.push_back(each);
  }
  // Only the new key needs this test, since the others were read from these same settings.
  if (isStorableConfigText(key)) {
    // If the list has become shorter, entries beyond the count stay in the settings but are not
    // read, because loading stops at the count.
    cfg->setInt("general", "LoginServerCount", static_cast<int>(recent.size()));
    for (size_t i = 0; i < recent.size(); ++i)
      cfg->setString("general", "LoginIndex_" + std::to_string(i), recent[i]);
  } else {
    storeGeneralText("LoginIndex_0", key);
  }
  cfg->flush();

  WebPay::GetInstance()->SetServerIp(m_strCurIP);
  WebPay::GetInstance()->SetServerName(m_strServerName);
  // Comes last, after the second flush: the screen may be on its way out once the scene changes,
  // so nothing that uses its members should follow.
  if (StageSwitch* stages = stageSwitch()) stages->backScene();
}

bool SelectServerUI::touchBegan(engine::Touch* touch, engine::Event*) {
  // Kept for touchMoved, which measures the whole way from here and not just the last step.
  m_ptBeginPoint = touch->getLocation();
  if (m_ServerListFrame) m_ServerListFrame->MouseTouchBegin(touch);
  if (m_GameListFrame) m_GameListFrame->MouseTouchBegin(touch);
  // Accepting each touch is what makes its moves and its end arrive here. Both lists were handed
  // the start, wherever it fell.
  return true;
}

void SelectServerUI::touchMoved(engine::Touch* touch, engine::Event*) {
  const engine::Vec2 delta = touch->getDelta();
  // The casts drop fractions, so a step of less than one point on both axes, such as 0.9, is not
  // passed on.
  if (static_cast<int>(delta.x) == 0 && static_cast<int>(delta.y) == 0) return;
  const engine::Vec2 moved = touch->getLocation() - m_ptBeginPoint;
  // While the finger stays within kDragSlop of the start on both axes the lists hear of no move,
  // so a slightly shaky tap still counts as a click. Going beyond it on one axis is enough to
  // start a drag.
  if (std::abs(moved.x) <= kDragSlop && std::abs(moved.y) <= kDragSlop) return;
  if (m_ServerListFrame) m_ServerListFrame->MouseTouchMove(touch);
  if (m_GameListFrame) m_GameListFrame->MouseTouchMove(touch);
}

void SelectServerUI::touchEnded(engine::Touch* touch, engine::Event*) {
  // Only a list whose touch state is above 0 gets the end, so one that didn't take up the touch
  // doesn't see an end without a start.
  if (m_ServerListFrame && m_ServerListFrame->GetTouchState() > 0)
    m_ServerListFrame->MouseTouchEnd(touch);
  if (m_GameListFrame && m_GameListFrame->GetTouchState() > 0)
    m_GameListFrame->MouseTouchEnd(touch);
}
