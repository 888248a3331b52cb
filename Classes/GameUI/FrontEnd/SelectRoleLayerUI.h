// The native role selection screen: the account's first three roles in
// three slots (middle, left, right), the picked one in its action
// animation with its change effects and the others as stones; enter,
// delete (after a question), back to login, and a creation mode with
// class, sex, a name and a random name. It sends nothing itself: it calls
// the role-selection manager and follows its three events. The picked
// role's id is kept in "ClientConfig.cfg" under "<account>_SelUserID".
// Laid out from built-in values that the store's record replaces when it
// is set. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/base/Color.h"
#include "platform/engine/base/Size.h"
#include "platform/engine/base/Vec2.h"
#include "platform/engine/nodes/Layer.h"
#include "platform/engine/ui/CheckBox.h"
#include "platform/engine/ui/Widget.h"

namespace engine {
class EventListenerCustom;
}
// Declared but not defined, because the header uses these four classes only through pointers; a
// source file that calls into one of them has to include that class's own header.
class CLuaNode;
class ZrButton;
class ZrCheckBox;
class ZrEditBox;
class ZrLabel;
struct sSelectRoleLayerPicData;

// State is indexed in two ways. Arrays of kSlots describe the three places on screen, arrays of
// kTypes describe the six looks a role can have. The two sets match in shape: action picture,
// stone picture, first change picture with its time, second change picture with its time and
// position exist once per slot and once per type. Keep the indexes apart, since a type of 3 to 5
// lies outside every slot array.
class SelectRoleLayerUI : public engine::Layer {
 public:
  using TouchEventType = engine::ui::Widget::TouchEventType;
  using CheckEventType = engine::ui::CheckBox::EventType;
  // No slot picked yet.
  static constexpr int kNoSlot = -1;
  // Slot indexes run from 0 to 2. kNoSlot is -1 and so outside that range, which means a slot
  // number has to be compared with it before it indexes an array.
  static constexpr int kSlots = 3;
  // As many as three classes times two sexes give. An index into the m_strJob... and
  // m_iJobChangeTime... arrays runs from 0 to 5.
  static constexpr int kTypes = 6;

  static SelectRoleLayerUI* create();
  SelectRoleLayerUI();
  ~SelectRoleLayerUI() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;

  void SetSelectRoleLayePicData(const sSelectRoleLayerPicData* record);
  void ResetAllRole();
  void AutoSelectOneRole();
  void PlayRoleAim(int slot);
  void ResetAllFramePos();
  void ToLoadCreate();
  void PlayJobTag_1();
  void PlayJobTag_2();
  void ReadLastSelectRoleID();
  void SaveLastSelectRoleID();
  void DesideDeleteRole();
  CLuaNode* CreateEffectNode(const std::string& picture, const engine::Vec2& position);
  CLuaNode* CreateSelectEffectNode(const std::string& picture, const engine::Vec2& position,
                                   int zOrder, float frameTime);
  CLuaNode* CreateJobTagEffectPicData(int dir, const engine::Vec2& offset, float wait,
                                      const std::string& warrior1, const std::string& mage1,
                                      const std::string& taoist1, const std::string& warrior2,
                                      const std::string& mage2, const std::string& taoist2);
  void RuningTipTime(float dt);
  void EnterBtnBack() {}
  // Stores the number and nothing more: the highlighted slot, m_iLastSelect and the settings file
  // stay as they were, so a caller that wants those changed has to do it separately.
  void SetSelectRoleID(uint32_t id) { m_ulSelectRoleID = id; }
  uint32_t GetSelectRoleID() const { return m_ulSelectRoleID; }
  void DelRoleToUI(int);
  void SetNodePicPostion(engine::Node* node, int dir, const engine::Vec2& offset);
  void PlayShake() {}

  // A touch listener is called for each phase of a touch, not once per tap, so this handler and
  // the other TouchEventType ones have to look at the event before they act.
  void OnClickRoleMiddle(engine::Ref* sender, TouchEventType event);
  void OnClickRoleLeft(engine::Ref* sender, TouchEventType event);
  void OnClickRoleRight(engine::Ref* sender, TouchEventType event);
  void OnClickEnter(engine::Ref* sender, TouchEventType event);
  void OnClickRemoveRole(engine::Ref* sender, TouchEventType event);
  void OnClickRegainRole(engine::Ref* sender, TouchEventType event);
  void OnClickCreateRole(engine::Ref* sender, TouchEventType event);
  void OnClickQuit(engine::Ref* sender, TouchEventType event);
  // The check box reports being ticked and being cleared through the same callback; the event
  // tells the two apart. The sender is only a base pointer, which is why each box can have a
  // handler of its own.
  void onChangedRadioJobSelect0(engine::Ref* sender, CheckEventType event);
  void onChangedRadioJobSelect1(engine::Ref* sender, CheckEventType event);
  void onChangedRadioJobSelect2(engine::Ref* sender, CheckEventType event);
  void onChangedRadioSexSelect0(engine::Ref* sender, CheckEventType event);
  void onChangedRadioSexSelect1(engine::Ref* sender, CheckEventType event);
  void OnCreateClickOK(engine::Ref* sender, TouchEventType event);
  void OnCreateClickCancel(engine::Ref* sender, TouchEventType event);
  void OnRandomName(engine::Ref* sender, TouchEventType event);

  // What the screen shows, for its tests.
  CLuaNode* slotFrame(int k) const { return m_pRoleRoot[k]; }
  // The slot accessors index their arrays directly, without a range check, so k must be 0, 1 or 2;
  // kNoSlot must not be passed. They give null until the node has been created. Although the
  // accessors are const, the node they return can be changed by the caller.
  ZrLabel* slotName(int k) const { return m_pRoleName[k]; }
  ZrLabel* slotLevel(int k) const { return m_pRoleLevel[k]; }
  ZrButton* slotButton(int k) const { return m_pBtnRole[k]; }
  CLuaNode* slotBody(int k) const { return m_pRoleBody[k]; }
  CLuaNode* slotChange1(int k) const { return m_pRoleChangeStone[k]; }
  CLuaNode* slotChange2(int k) const { return m_pRoleChangeEffect[k]; }
  // A reference to the member itself, so its text changes when the slot shows another picture.
  // Copy it to compare before and after.
  const std::string& slotBodyPic(int k) const { return m_strCurRoleBodyPic[k]; }
  ZrButton* enterButton() const { return m_pBtnEnter; }
  ZrButton* removeButton() const { return m_pBtnRemoveRole; }
  ZrButton* createButton() const { return m_pBtnCreateRole; }
  ZrButton* quitButton() const { return m_pBtnQuit; }
  ZrButton* okButton() const { return m_pBtnOK; }
  ZrButton* cancelButton() const { return m_pBtnCancel; }
  ZrButton* randomNameButton() const { return m_pBtnRandName; }
  ZrCheckBox* jobBox(int job) const;
  // Only 0 gives the boy box; every other number, 1 as well as 2 or -1, gives the girl box.
  ZrCheckBox* sexBox(int sex) const { return sex == 0 ? m_pCheckBoy : m_pCheckGirl; }
  ZrEditBox* nameField() const { return m_pEditName; }
  CLuaNode* createBody() const { return m_pRoleCreateBody; }
  CLuaNode* selectUi() const { return m_pNodeSelectUI; }
  CLuaNode* createUi() const { return m_pNodeCreateUI; }
  bool isCreating() const { return m_bIsCreateRole; }
  // Gives kNoSlot until a slot has been picked, so the result is not always usable as an index.
  int lastSelect() const { return m_iLastSelect; }
  // Reads m_iSelectCreateJob, not m_iCreateJob; the two are separate members and can differ.
  int createType() const { return m_iSelectCreateJob; }
  // The live list, not a snapshot: adding or removing an effect can invalidate iterators taken
  // from it.
  const std::vector<CLuaNode*>& touchEffects() const { return m_vecSelectPlayEffect; }

  // The settings key of the picked role: the saved account and "_SelUserID".
  static std::string selectKey();

 private:
  void showBox(const char* gbkText);
  void pickJob(int job);
  void pickSex(int sex);
  void showBody(int slot, const std::string& picture);
  void listen();
  ZrButton* button(const std::string& picture, const engine::Vec2& at, engine::Node* parent, int z);
  ZrCheckBox* checkBox(const std::string& picture, const engine::Vec2& at, int tag);
  engine::Vec2 frameRelative(const engine::Vec2& at, const engine::Size& frame) const;

  // The node members are plain pointers that hold no reference of their own. Code that takes a
  // node out of the tree must also clear or replace its pointer here, or later calls would reach a
  // destroyed node.
  CLuaNode* m_MainFrame = nullptr;
  CLuaNode* m_pNodeSelectRole = nullptr;
  // The empty braces set all three pointers to null. Without them std::array would leave the
  // pointers unset, and a null test before the nodes are built would mean nothing.
  std::array<CLuaNode*, kSlots> m_pRoleRoot{};
  std::array<ZrLabel*, kSlots> m_pRoleName{};
  std::array<ZrLabel*, kSlots> m_pRoleLevel{};
  std::array<ZrButton*, kSlots> m_pBtnRole{};
  std::array<CLuaNode*, kSlots> m_pRoleBody{};
  std::array<CLuaNode*, kSlots> m_pRoleChangeStone{};
  std::array<CLuaNode*, kSlots> m_pRoleChangeEffect{};
  std::array<CLuaNode*, kSlots> m_pRoleBottom{};
  CLuaNode* m_pNodeSelectUI = nullptr;
  CLuaNode* m_SelectBtnFame = nullptr;
  ZrButton* m_pBtnEnter = nullptr;
  ZrButton* m_pBtnRemoveRole = nullptr;
  ZrButton* m_pBtnRegainRole = nullptr;
  ZrButton* m_pBtnCreateRole = nullptr;
  ZrButton* m_pBtnQuit = nullptr;
  CLuaNode* m_pNodeCreateRole = nullptr;
  CLuaNode* m_pRoleCreateBody = nullptr;
  CLuaNode* m_pNodeCreateUI = nullptr;
  CLuaNode* m_CreateBtnFame = nullptr;
  ZrCheckBox* m_pCheckWarrior = nullptr;
  ZrCheckBox* m_pCheckMagic = nullptr;
  ZrCheckBox* m_pCheckTaoist = nullptr;
  ZrCheckBox* m_pCheckBoy = nullptr;
  ZrCheckBox* m_pCheckGirl = nullptr;
  ZrEditBox* m_pEditName = nullptr;
  ZrButton* m_pBtnOK = nullptr;
  ZrButton* m_pBtnCancel = nullptr;
  ZrButton* m_pBtnRandName = nullptr;
  bool m_bIsCreateRole = false;
  // Starts at kNoSlot and not at 0, because 0 is a real slot and would look like a pick already
  // made.
  int m_iLastSelect = kNoSlot;
  uint32_t m_ulSelectRoleID = 0;
  std::string m_strBtnPic = "200100010003050";
  std::array<std::string, kSlots> m_strRoleActPic;
  std::array<std::string, kSlots> m_strRoleStonePic;
  std::array<std::string, kSlots> m_strCurRoleBodyPic;
  std::array<std::string, kSlots> m_strRoleChangePic_1;
  // Floats need the braces to start at zero; the string arrays around them start empty without
  // any.
  std::array<float, kSlots> m_fRoleChamgeTime_1{};
  std::array<std::string, kSlots> m_strRoleChangePic_2;
  std::array<float, kSlots> m_fRoleChangeTime_2{};
  std::array<engine::Vec2, kSlots> m_ptRoleChangePos_2;
  engine::Vec2 m_ptChangeNodeOffset{0, 5000};
  std::string m_strCreateRoleActPic = "200100010037001";
  int m_iCreateJob = 0;
  int m_iCreateSex = 0;
  int m_iSelectCreateJob = 0;
  std::vector<CLuaNode*> m_vecSelectPlayEffect;
  CLuaNode* m_JobTagEffect = nullptr;
  int m_iJobTagDir = 0;
  engine::Vec2 m_ptJobTagOffset;
  float m_fJobEffectWaitTime = 0.5f;
  // Sized by a 3 of its own and not by kSlots, so changing the number of slots would leave these
  // two arrays as they are.
  std::array<std::string, 3> m_strJobEffect_1;
  std::array<std::string, 3> m_strJobEffect_2;
  std::string m_strPointPic = "200100010001001";
  std::string m_strMainFramePic = "200100010003001";
  std::array<std::string, kSlots> m_strNodeFramePic;
  std::array<engine::Vec2, kSlots> m_ptNodePos;
  std::array<int, kSlots> m_iNameSize{};
  std::array<engine::Color3B, kSlots> m_c3NameColor;
  std::array<engine::Vec2, kSlots> m_ptNamePos;
  std::array<int, kSlots> m_iLevelSize{};
  std::array<engine::Color3B, kSlots> m_c3LevelColor;
  std::array<engine::Vec2, kSlots> m_ptLevelPos;
  std::array<engine::Vec2, kSlots> m_ptSelectBtnPos;
  // This array and the ones down to m_ptJobChangePos_2 run in parallel: one index describes the
  // same type in each of them, so they must be filled and reordered together.
  std::array<std::string, kTypes> m_strJobActPic;
  std::array<std::string, kTypes> m_strJobStonePic;
  std::array<std::string, kTypes> m_strJobChangePic_1;
  // Holds floats in spite of the i in its name, as does m_iJobChangeTime_2, so fractions of a time
  // are kept.
  std::array<float, kTypes> m_iJobChangeTime_1{};
  std::array<std::string, kTypes> m_strJobChangePic_2;
  std::array<float, kTypes> m_iJobChangeTime_2{};
  std::array<engine::Vec2, kTypes> m_ptJobChangePos_2;
  std::array<std::string, kSlots> m_strShadowPic;
  std::array<engine::Vec2, kSlots> m_ptShadowPos;
  std::string m_strSelectUIFramePic = "200100010003022";
  int m_iSelectUIDir = 7;
  engine::Vec2 m_ptSelectUIMoveOffset;
  std::string m_BtnEnterPic = "200100010003003";
  // The five built-in button positions form one row, 200 apart: -400, -200, 0, 200 and 400. The
  // enter button in the middle sits at 25, five higher than the others at 20.
  engine::Vec2 m_ptEnterPos{0, 25};
  std::string m_BtnRemoveRolePic = "200100010003012";
  engine::Vec2 m_ptRemoveRolePos{-200, 20};
  std::string m_BtnRegainRolePic = "200100010003006";
  engine::Vec2 m_ptRegainRolePos{200, 20};
  std::string m_BtnCreateRolePic = "200100010003015";
  engine::Vec2 m_ptCreateRolePos{-400, 20};
  std::string m_BtnQuitPic = "200100010003009";
  engine::Vec2 m_ptQuitPos{400, 20};
  engine::Vec2 m_ptNewRoleActPos{0, 300};
  std::string m_strCreateUIFramePic = "200100010003043";
  int m_iCreateUIDir = 5;
  engine::Vec2 m_ptCreateUIMoveOffset{-150, 100};
  std::string m_strCreateWarriorPic = "200100010003023";
  // The built-in class boxes stand 70 apart at height 100, the sex boxes at -50 and 50 at height
  // -10, and the two closing buttons at -50 and 50 at height -130, so the form is even about x =
  // 0.
  engine::Vec2 m_ptCreateWarriorPos{-70, 100};
  std::string m_strCreateMagicPic = "200100010003031";
  engine::Vec2 m_ptCreateMagicPos{0, 100};
  std::string m_strCreateTaoistPic = "200100010003027";
  engine::Vec2 m_ptCreateTaoistPos{70, 100};
  std::string m_strCreateBoyPic = "200100010003035";
  engine::Vec2 m_ptCreateBoyPos{-50, -10};
  std::string m_strCreateGirlPic = "200100010003039";
  engine::Vec2 m_ptCreateGirlPos{50, -10};
  engine::Size m_szEditNameSize{160, 20};
  // The x of -80 is minus half the field's built-in width of 160; a change to one of the two
  // values usually calls for a change to the other.
  engine::Vec2 m_ptEditNamePos{-80, -93};
  int m_iEditNameFontSize = 24;
  std::string m_strCreateOKPic = "200100010003056";
  engine::Vec2 m_ptCreateOKPos{-50, -130};
  std::string m_strCreateCancelPic = "200100010003060";
  engine::Vec2 m_ptCreateCancelPos{50, -130};
  // The random-name button's; the record's field moves it.
  std::string m_strRandNamePic = "200100010059056";
  engine::Vec2 m_ptRandNamePos;
  bool m_bRandNameSet = false;
  std::vector<engine::EventListenerCustom*> m_listeners;
};
