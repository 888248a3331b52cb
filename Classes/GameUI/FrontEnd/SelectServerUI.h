// The native server list: the zones of "serverlist.xml" in a left list and
// the servers of the selected zone in a right one, with two groups before
// the zones: the servers used last ("我的服务器", kept as server keys in
// "ClientConfig.cfg") and the recommended ones ("推 荐", status bit 0x100).
// OK stores the choice, points the custom folder, the script paths, the
// recharge bridge and the login at the server, and goes back to the stage
// shown before. The file is downloaded, so its game id is confirmed only
// when it is a plain decimal id; a refused one changes nothing. Laid out
// from built-in values that the store's record replaces when it is set.
// Main thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/base/Color.h"
#include "platform/engine/base/Size.h"
#include "platform/engine/base/Vec2.h"
#include "platform/engine/nodes/Layer.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Widget.h"

class CCScrollFrame;
class CLuaNode;
class ZrButton;
class ZrCheckBox;
struct SelectServerUIPicData;

struct MyServer {
  std::string name;
  std::string CnName;
  std::string ip;
  int status = 0;
  int serial = 0;
  int port = 0;
  std::string id;
  std::string ZoneName;
  std::string ZoneVersion;
};

struct MyServerZone {
  std::string name;
  std::string version;
  bool hide = false;
  bool expand = false;
  std::vector<MyServer> serverList;
};

struct SelectPicNode {
  engine::Node* pNode = nullptr;
  CLuaNode* pNormal = nullptr;
  CLuaNode* pSelect = nullptr;
};

class SelectServerUI : public engine::Layer {
 public:
  static constexpr int kMaxRecentServers = 12;
  static constexpr float kLoadDelay = 0.2f;
  static constexpr float kDragSlop = 25;

  static SelectServerUI* create();
  SelectServerUI();
  ~SelectServerUI() override;
  bool init() override;

  void SetPicData(const SelectServerUIPicData* record);
  void InitServerListData();
  void SingleGameClick(engine::Node* item);
  void SingleClick(engine::Node* item);
  void DoubleServerClick(engine::Node* item);
  void BtnOKCallBack(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
  void BtnCancelCallBack(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
  void SetFirstSelect() {}

  bool touchBegan(engine::Touch* touch, engine::Event* event);
  void touchMoved(engine::Touch* touch, engine::Event* event);
  void touchEnded(engine::Touch* touch, engine::Event* event);
  void touchCancelled(engine::Touch*, engine::Event*) {}

  // "%s_%d_%s" of ip, port and zone version.
  static std::string serverKey(const MyServer& server);

  // What the screen holds, for its tests.
  const std::vector<MyServerZone>& zones() const { return m_vecMyServerData; }
  const std::vector<std::string>& recentKeys() const { return m_vecLastLoginServer; }
  int selectedZone() const { return m_iCurCheckGameIndex; }
  int selectedServer() const { return m_iCurCheckServerIndex; }
  bool agreed() const { return m_bAgree; }
  CCScrollFrame* zoneList() const { return m_GameListFrame; }
  CCScrollFrame* serverList() const { return m_ServerListFrame; }
  ZrButton* okButton() const { return m_BtnOK; }
  ZrButton* backButton() const { return m_BackBtn; }
  CLuaNode* frame() const { return m_MainFrame; }
  ZrCheckBox* agreementBox() const { return m_AgreeBox; }
  const std::vector<SelectPicNode>& zoneItems() const { return m_VecGamePic; }
  const std::vector<SelectPicNode>& serverItems() const { return m_VecServerPic; }

 private:
  void addAgreementBox();
  void onAgreement(engine::Ref* sender, engine::ui::CheckBox::EventType event);
  void openAgreement();
  void confirm();
  SelectPicNode addItem(CCScrollFrame* list, int key, const engine::Size& size,
                        const std::string& picture);
  void addZoneItem(int key, const MyServerZone& zone);
  void addServerItem(int key, const MyServer& server);
  static void markSelected(std::vector<SelectPicNode>& items, engine::Node* selected);

  CLuaNode* m_MainFrame = nullptr;
  ZrButton* m_BtnOK = nullptr;
  ZrButton* m_BackBtn = nullptr;
  CCScrollFrame* m_GameListFrame = nullptr;
  std::vector<SelectPicNode> m_VecGamePic;
  CCScrollFrame* m_ServerListFrame = nullptr;
  std::vector<SelectPicNode> m_VecServerPic;
  std::vector<MyServerZone> m_vecMyServerData;
  std::string m_strAreaName;
  std::string m_strServerName;
  std::string m_strCurIP;
  int m_iPort = 0;
  int m_iCurCheckGameIndex = -1;
  int m_iCurCheckServerIndex = -1;
  engine::Vec2 m_ptBeginPoint;
  std::vector<std::string> m_vecLastLoginServer;
  std::string m_strBoxFramePic = "200200010003020";
  int m_iBoxFrameDir = 4;
  engine::Vec2 m_ptBoxPos;
  std::string m_strBtnOKPic = "200200010003033";
  engine::Vec2 m_ptBtnOKPos{700, 50};
  std::string m_btnClassificationPic;
  engine::Vec2 m_btnClassification;
  std::string m_strBtnBackPic = "200200010003037";
  engine::Vec2 m_ptBtnBackPos{1000, 50};
  engine::Size m_szGameListSize{360, 460};
  engine::Vec2 m_ptGameListPos{30, 120};
  int m_iGameListItemHeight = 70;
  std::string m_strGameItemPic = "200200010003021";
  engine::Color3B m_c3GameNameColor{255, 255, 223};
  int m_iGameNameSize = 24;
  int m_iGameNamePosType = 1;
  engine::Vec2 m_ptGameNamePos{171, 34};
  engine::Size m_szServerListSize{800, 500};
  engine::Vec2 m_ptServerListPos{400, 120};
  int m_iServerListItemHeight = 76;
  std::string m_strServerItemPic = "200200010003025";
  int m_iNameSize = 24;
  engine::Color3B m_c3NameColor{255, 255, 223};
  int m_iNamePosType = 1;
  engine::Vec2 m_ptNamePos{190, 35};
  std::array<std::string, 3> m_strState_1_Pic{"200200010003031", "200200010003030",
                                              "200200010003029"};
  engine::Vec2 m_ptState_1_Pos{20, 35};
  std::array<std::string, 3> m_strState_2_Pic{"200200010003041", "200200010003032",
                                              "200200010003042"};
  engine::Vec2 m_ptState_2_Pos{350, 38};
  bool m_bAgree = true;
  ZrCheckBox* m_AgreeBox = nullptr;
};
