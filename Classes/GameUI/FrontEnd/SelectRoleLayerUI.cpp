/*
 * Shows up to three of the account's roles as figures to pick from, and a second view in which a
 * new role is put together. init builds both views once and ResetAllFramePos switches between them
 * by m_bIsCreateRole. The role list stays in SelectRoleMgr; its events lead to ResetAllRole, which
 * fills the slots, and then AutoSelectOneRole, which settles the selection, always in that order.
 * The selection is kept twice, as the role's id and as the slot index m_iLastSelect, and the two
 * have to change together. Entering, deleting and creating are requests to SelectRoleMgr, and the
 * view follows when an event comes back.
 */
#include "GameUI/FrontEnd/SelectRoleLayerUI.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "Base/ClientCfg.h"
#include "Base/StringHelpers.h"
#include "Base/TextEncoding.h"
#include "Framework/RandomName.h"
#include "Framework/SelectRoleMgr.h"
#include "Framework/World.h"
#include "GameUI/FrontEnd/FrontEndConfig.h"
#include "GameUI/MessageBoxUi.h"
#include "GameUI/ToolTip.h"
#include "Script/DecodeStringData.h"
#include "Script/LoadGameToLua.h"
#include "Sound/AudioPlayer.h"
#include "Sound/CSoundMgr.h"
#include "Utils/UIHelper.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrCheckBox.h"
#include "ZrExtend/ZrEditBox.h"
#include "ZrExtend/ZrLabel.h"
#include "platform/android/Log.h"
#include "platform/engine/Engine.h"

namespace {

constexpr const char* kTipKey = "SelectRoleLayerUI.tip";
constexpr int kBoxZOrder = 99998;
constexpr int kBoxTag = 109;
constexpr int kTapSound = 152;
constexpr ECamp kNoCamp = 0;

engine::Size windowSize() { return engine::Director::getInstance()->getWinSize(); }

// Drops the fraction towards zero, so nodes sit on whole units: 530.7 becomes 530 and -3.5 becomes
// -3.
engine::Vec2 cut(const engine::Vec2& point) {
  return {static_cast<float>(static_cast<int>(point.x)),
          static_cast<float>(static_cast<int>(point.y))};
}

// GetWinDirPos gives the screen point for the direction, and the offset is added before the
// fraction is dropped. Both button frames and the job tag are placed this way.
engine::Vec2 anchored(int direction, const engine::Vec2& offset) {
  int x = 0;
  int y = 0;
  GetWinDirPos(x, y, direction);
  return cut(engine::Vec2(static_cast<float>(x), static_cast<float>(y)) + offset);
}

CLuaNode* nodeOf(const std::string& picture) {
  CLuaNode* node = CLuaNode::create();
  node->loadZPK(picture, 0, 0, 0);
  return node;
}

engine::Vec2 half(const engine::Size& size) { return {size.width / 2, size.height / 2}; }

// The three texts of the screen's boxes and its first two captions.
std::string ok() { return GBKToUTF8("\xc8\xb7\xb6\xa8"); }
std::string title() { return GBKToUTF8("\xcc\xe1\xca\xbe"); }

// A role's name, up to its terminator or the field's end.
std::string nameOf(const RoleInfo& role) {
  // The length is counted in units of the array, not bytes. A name that fills the whole field has
  // no terminator, and the bound ends the scan there.
  const size_t units = sizeof role.name / sizeof role.name[0];
  size_t length = 0;
  while (length < units && role.name[length] != 0) ++length;
  return convertName(std::u16string_view(role.name, length));
}

}  // namespace

SelectRoleLayerUI* SelectRoleLayerUI::create() { return engine::create<SelectRoleLayerUI>(); }

// Sets the built-in layout and makes no nodes. Slot arrays use 0 for the middle, 1 for the left
// and 2 for the right. The job arrays use job * 2 + sex, so 0 and 1 are the warrior boy and girl,
// 2 and 3 the magic pair, 4 and 5 the taoist pair.
SelectRoleLayerUI::SelectRoleLayerUI() {
  for (int k = 0; k < kSlots; ++k) {
    m_strRoleActPic[k] = "200100010037001";
    m_strRoleStonePic[k] = "200100010027001";
    m_strRoleChangePic_1[k] = "200100010043001";
    m_fRoleChamgeTime_1[k] = 0.05f;
    m_strRoleChangePic_2[k] = "200100010054001";
    m_fRoleChangeTime_2[k] = 0.05f;
    m_ptRoleChangePos_2[k] = {0, -215};
    m_strNodeFramePic[k] = "200100010003002";
    m_iNameSize[k] = 12;
    m_c3NameColor[k] = {255, 255, 255};
    m_ptNamePos[k] = {0, 5};
    m_iLevelSize[k] = 12;
    m_c3LevelColor[k] = {255, 255, 255};
    m_ptLevelPos[k] = {0, -15};
    m_ptSelectBtnPos[k] = {0, -215};
    m_strShadowPic[k] = "200100010003021";
    m_ptShadowPos[k] = {0, -355};
  }
  // The order middle, left, right has to match the handler table in init; otherwise a tap on one
  // figure would pick another.
  m_ptNodePos = {engine::Vec2(0, 500), engine::Vec2(-300, 550), engine::Vec2(300, 550)};
  m_strJobActPic = {"200100010037001", "200100010038001", "200100010039001",
                    "200100010040001", "200100010041001", "200100010042001"};
  m_strJobStonePic = {"200100010027001", "200100010028001", "200100010029001",
                      "200100010030001", "200100010025001", "200100010026001"};
  m_strJobChangePic_1 = {"200100010043001", "200100010044001", "200100010045001",
                         "200100010046001", "200100010047001", "200100010048001"};
  m_strJobChangePic_2 = {"200100010054001", "200100010054001", "200100010053001",
                         "200100010053001", "200100010052001", "200100010052001"};
  for (int t = 0; t < kTypes; ++t) {
    m_iJobChangeTime_1[t] = 100;
    m_iJobChangeTime_2[t] = 100;
    m_ptJobChangePos_2[t] = {0, -180};
  }
  // Leaves a gap of 20 to the left edge of the name box: with the box at x 300 and 200 wide, 300 -
  // 20 - 100 gives 180. init works it out again, because the record may move or resize the box.
  m_ptRandNamePos = {m_ptEditNamePos.x - 20 - m_szEditNameSize.width / 2, m_ptEditNamePos.y};
}

// The event handlers capture this, so they must be taken off the dispatcher before the object is
// gone. The name generator ends with the screen as well.
SelectRoleLayerUI::~SelectRoleLayerUI() {
  RandomName::destroyInstance();
  for (engine::EventListenerCustom* listener : m_listeners)
    getEventDispatcher()->removeEventListener(listener);
}

// One reader serves every text: init loads a text and the setValue calls take its values in turn.
// The order of those calls is therefore the record's format, and swapping two of them would
// misread it. A text that init refuses leaves the built-in values. Nodes are not touched, so this
// belongs before they are built.
void SelectRoleLayerUI::SetSelectRoleLayePicData(const sSelectRoleLayerPicData* record) {
  if (!record) return;
  DecodeStringData r;
  if (!record->strMainFramePicData.empty()) m_strMainFramePic = record->strMainFramePicData;
  for (int k = 0; k < kSlots; ++k) {
    if (r.init(record->strNodeFramePicData[k])) {
      r.setValue(m_strNodeFramePic[k]);
      r.setValue(m_ptNodePos[k]);
    }
    if (r.init(record->strNodeNameData[k])) {
      r.setValue(m_iNameSize[k]);
      r.setValue(m_c3NameColor[k]);
      r.setValue(m_ptNamePos[k]);
    }
    if (r.init(record->strNodeLevelData[k])) {
      r.setValue(m_iLevelSize[k]);
      r.setValue(m_c3LevelColor[k]);
      r.setValue(m_ptLevelPos[k]);
    }
    // This one point places the pick button, the figure and the starting position of both change
    // effects of the slot.
    if (r.init(record->strBodyPosData[k])) r.setValue(m_ptSelectBtnPos[k]);
    if (r.init(record->strShadowPicData[k])) {
      r.setValue(m_strShadowPic[k]);
      r.setValue(m_ptShadowPos[k]);
    }
  }
  for (int t = 0; t < kTypes; ++t) {
    // Seven values per job and sex, from the active picture to the position of the second effect.
    // They reach the slots later, when ResetAllRole copies the entry for the role's type.
    if (!r.init(record->strBodyPlayPicData[t])) continue;
    r.setValue(m_strJobActPic[t]);
    r.setValue(m_strJobStonePic[t]);
    r.setValue(m_strJobChangePic_1[t]);
    r.setValue(m_iJobChangeTime_1[t]);
    r.setValue(m_strJobChangePic_2[t]);
    r.setValue(m_iJobChangeTime_2[t]);
    r.setValue(m_ptJobChangePos_2[t]);
  }
  // For texts holding a picture, a screen direction and an offset from that direction's point.
  const auto framed = [&r](const std::string& text, std::string& picture, int& dir,
                           engine::Vec2& offset) {
    if (!r.init(text)) return;
    r.setValue(picture);
    r.setValue(dir);
    r.setValue(offset);
  };
  // For texts holding a picture and a position. Like framed, it loads the shared reader anew, so
  // the two can be called in any order.
  const auto placed = [&r](const std::string& text, std::string& picture, engine::Vec2& at) {
    if (!r.init(text)) return;
    r.setValue(picture);
    r.setValue(at);
  };
  framed(record->strSelectUIFramePicData, m_strSelectUIFramePic, m_iSelectUIDir,
         m_ptSelectUIMoveOffset);
  placed(record->strEnterPicData, m_BtnEnterPic, m_ptEnterPos);
  placed(record->strBtnRemoveRolePicData, m_BtnRemoveRolePic, m_ptRemoveRolePos);
  placed(record->strBtnRegainRolePicData, m_BtnRegainRolePic, m_ptRegainRolePos);
  placed(record->strBtnCreateRolePicData, m_BtnCreateRolePic, m_ptCreateRolePos);
  placed(record->strBtnQuitPicData, m_BtnQuitPic, m_ptQuitPos);
  if (r.init(record->strNewRoleActPosData)) r.setValue(m_ptNewRoleActPos);
  framed(record->strCreateUIFramePicData, m_strCreateUIFramePic, m_iCreateUIDir,
         m_ptCreateUIMoveOffset);
  placed(record->strCreateWarriorPicData, m_strCreateWarriorPic, m_ptCreateWarriorPos);
  placed(record->strCreateMagicPicData, m_strCreateMagicPic, m_ptCreateMagicPos);
  placed(record->strCreateTaoistPicData, m_strCreateTaoistPic, m_ptCreateTaoistPos);
  placed(record->strCreateBoyPicData, m_strCreateBoyPic, m_ptCreateBoyPos);
  placed(record->strCreateGirlPicData, m_strCreateGirlPic, m_ptCreateGirlPos);
  if (r.init(record->strEditNameSizeData)) {
    r.setValue(m_szEditNameSize);
    r.setValue(m_ptEditNamePos);
    r.setValue(m_iEditNameFontSize);
  }
  placed(record->strCreateOKPicData, m_strCreateOKPic, m_ptCreateOKPos);
  placed(record->strCreateCancelPicData, m_strCreateCancelPic, m_ptCreateCancelPos);
}

// Layout positions count from the middle of the frame, while children are placed from its corner.
// In a frame of 400 by 200, (-50, 30) becomes (150, 130).
engine::Vec2 SelectRoleLayerUI::frameRelative(const engine::Vec2& at,
                                              const engine::Size& frame) const {
  return cut(at + half(frame));
}

// The second and third pictures come from the first by getZPKImageName, with 2 before 1. Returns
// null when the button can't be made. No listener is attached here; the lambdas in init add it.
ZrButton* SelectRoleLayerUI::button(const std::string& picture, const engine::Vec2& at,
                                    engine::Node* parent, int z) {
  ZrButton* made =
      ZrButton::create(picture, getZPKImageName(picture, 2), getZPKImageName(picture, 1));
  if (!made) return nullptr;
  made->setTouchEnabled(true);
  made->setPosition(at);
  parent->addChild(made, z);
  return made;
}

// The picture derived with 3 serves as the tick and as both pictures after it. m_CreateBtnFame
// must exist already, since the box is added to it without a check.
ZrCheckBox* SelectRoleLayerUI::checkBox(const std::string& picture, const engine::Vec2& at,
                                        int tag) {
  const std::string tick = getZPKImageName(picture, 3);
  ZrCheckBox* box = ZrCheckBox::create(picture, getZPKImageName(picture, 2), tick, tick, tick);
  if (!box) return nullptr;
  box->setPosition(at);
  box->setTag(tag);
  m_CreateBtnFame->addChild(box);
  return box;
}

// Reads the layout before it makes any node, then builds from back to front. The roles themselves
// are not filled in here; onEnter does that once the nodes exist.
bool SelectRoleLayerUI::init() {
  if (!Layer::init()) return false;
  if (engine::Sprite* empty = engine::Sprite::create("empty.png")) addChild(empty);
  const engine::Size window = windowSize();
  setContentSize(window);
  const sSelectRoleLayerPicData* record =
      LoadGameToLua::getInstance()->GetSelectRolePlayerUIPicData();
  if (record && record->bSet) SetSelectRoleLayePicData(record);
  // The random-name button's place follows the name box unless the
  // record gives its own, set flag or not.
  m_ptRandNamePos = {m_ptEditNamePos.x - 20 - m_szEditNameSize.width / 2, m_ptEditNamePos.y};
  DecodeStringData reader;
  if (record && reader.init(record->strCreateRandNameData)) {
    reader.setValue(m_strRandNamePic);
    reader.setValue(m_ptRandNamePos);
  }

  m_MainFrame = nodeOf(m_strMainFramePic);
  // Anchored at the middle of its lower edge, so the background stands centred on the bottom of
  // the window.
  m_MainFrame->setAnchorPoint({0.5f, 0});
  m_MainFrame->setPosition(static_cast<float>(static_cast<int>(window.width / 2)), 0);
  addChild(m_MainFrame, 0, 0);

  m_pNodeSelectRole = nodeOf(m_strPointPic);
  m_pNodeSelectRole->setPosition(window.width / 2, 0);
  // The z-orders of the layer's own children keep the views apart: background 0, figures 10,
  // selection buttons 13, creation figure 100, creation controls 101. Message boxes go over all of
  // them at 99998.
  addChild(m_pNodeSelectRole, 10);
  const engine::Size s = m_pNodeSelectRole->getCustomSize();
  // Indexed by slot, and the handlers call PlayRoleAim with the same 0, 1 and 2.
  const std::array<void (SelectRoleLayerUI::*)(engine::Ref*, TouchEventType), kSlots> picks = {
      &SelectRoleLayerUI::OnClickRoleMiddle, &SelectRoleLayerUI::OnClickRoleLeft,
      &SelectRoleLayerUI::OnClickRoleRight};
  for (int k = 0; k < kSlots; ++k) {
    CLuaNode* root = nodeOf(m_strNodeFramePic[k]);
    root->setAnchorPoint({0.5f, 0.5f});
    root->setPosition(cut(m_ptNodePos[k] + half(s)));
    m_pNodeSelectRole->addChild(root);
    m_pRoleRoot[k] = root;
    const engine::Size rootSize = root->getCustomSize();
    // Captures this slot's root by value. It may return null, so ResetAllRole tests the name and
    // level lines before use.
    const auto label = [root](int size, const engine::Color3B& colour, const engine::Vec2& at) {
      ZrLabel* line = ZrLabel::createWithTTF("", ZrLabel::font_simsun, static_cast<float>(size));
      if (!line) return line;
      line->setAnchorPoint({0.5f, 0.5f});
      line->setPosition(at);
      line->setColor(colour);
      root->addChild(line, 0);
      return line;
    };
    m_pRoleName[k] = label(m_iNameSize[k], m_c3NameColor[k], m_ptNamePos[k]);
    m_pRoleLevel[k] = label(m_iLevelSize[k], m_c3LevelColor[k], m_ptLevelPos[k]);
    m_pBtnRole[k] = ZrButton::create(m_strBtnPic, m_strBtnPic, m_strBtnPic);
    if (ZrButton* pick = m_pBtnRole[k]) {
      pick->setScale(0.5f);
      pick->setTouchEnabled(true);
      pick->setPosition(m_ptSelectBtnPos[k]);
      root->addChild(pick, 2);
      // The handler is copied into the lambda because picks is a local of init and is gone when
      // the first tap arrives.
      const auto handler = picks[k];
      pick->addTouchEventListener([this, handler](engine::Ref* sender, TouchEventType event) {
        (this->*handler)(sender, event);
      });
      // The button is never seen: it is the touch area over the figure. It stays off until
      // ResetAllRole or AutoSelectOneRole finds a role for the slot.
      pick->setOpacity(0);
      pick->setEnabled(false);
    }
    // Every figure starts with slot 0's animation, as built.
    m_pRoleBody[k] = nodeOf(m_strRoleActPic[0]);
    m_pRoleBody[k]->setPosition(m_ptSelectBtnPos[k]);
    root->addChild(m_pRoleBody[k], 10);
    // Both change effects wait hidden over the figure, at 15 and 20 against its 10, until
    // PlayRoleAim shows and plays them.
    m_pRoleChangeStone[k] = nodeOf(m_strRoleChangePic_1[k]);
    m_pRoleChangeStone[k]->setPosition(m_ptSelectBtnPos[k]);
    m_pRoleChangeStone[k]->setVisible(false);
    root->addChild(m_pRoleChangeStone[k], 15);
    m_pRoleChangeEffect[k] = nodeOf(m_strRoleChangePic_2[k]);
    m_pRoleChangeEffect[k]->setPosition(m_ptSelectBtnPos[k]);
    m_pRoleChangeEffect[k]->setVisible(false);
    root->addChild(m_pRoleChangeEffect[k], 20);
    m_pRoleBottom[k] = nodeOf(m_strShadowPic[k]);
    m_pRoleBottom[k]->setPosition(cut(m_ptShadowPos[k] + half(rootSize)));
    root->addChild(m_pRoleBottom[k], 20);
    // An empty slot shows nothing; ResetAllRole makes the root visible when a role fills it.
    root->setVisible(false);
  }

  m_pNodeSelectUI = nodeOf(m_strPointPic);
  m_pNodeSelectUI->setPosition(0, 0);
  addChild(m_pNodeSelectUI, 13);
  m_SelectBtnFame = nodeOf(m_strSelectUIFramePic);
  m_SelectBtnFame->setAnchorPoint({0.5f, 0.5f});
  m_pNodeSelectUI->addChild(m_SelectBtnFame, 0);
  m_SelectBtnFame->setPosition(anchored(m_iSelectUIDir, m_ptSelectUIMoveOffset));
  const engine::Size f = m_SelectBtnFame->getContentSize();
  // Captures by reference, which is fine for a lambda used within init alone. The listener inside
  // outlives init and therefore copies this and the handler.
  const auto selectButton = [&](const std::string& picture, const engine::Vec2& at,
                                void (SelectRoleLayerUI::*handler)(engine::Ref*, TouchEventType)) {
    ZrButton* made = button(picture, frameRelative(at, f), m_SelectBtnFame, 1);
    if (made)
      made->addTouchEventListener([this, handler](engine::Ref* sender, TouchEventType event) {
        (this->*handler)(sender, event);
      });
    return made;
  };
  m_pBtnEnter = selectButton(m_BtnEnterPic, m_ptEnterPos, &SelectRoleLayerUI::OnClickEnter);
  m_pBtnRemoveRole =
      selectButton(m_BtnRemoveRolePic, m_ptRemoveRolePos, &SelectRoleLayerUI::OnClickRemoveRole);
  m_pBtnRegainRole =
      selectButton(m_BtnRegainRolePic, m_ptRegainRolePos, &SelectRoleLayerUI::OnClickRegainRole);
  m_pBtnCreateRole =
      selectButton(m_BtnCreateRolePic, m_ptCreateRolePos, &SelectRoleLayerUI::OnClickCreateRole);
  m_pBtnQuit = selectButton(m_BtnQuitPic, m_ptQuitPos, &SelectRoleLayerUI::OnClickQuit);
  // Entering needs a selected role, so the button waits for AutoSelectOneRole.
  if (m_pBtnEnter) m_pBtnEnter->setEnabled(false);

  m_pNodeCreateRole = nodeOf(m_strPointPic);
  m_pNodeCreateRole->setPosition(window.width / 2, 0);
  m_pNodeCreateRole->setOpacity(0);
  addChild(m_pNodeCreateRole, 100);
  m_pRoleCreateBody = nodeOf(m_strCreateRoleActPic);
  // This figure previews the role being made. ToLoadCreate replaces its picture whenever job or
  // sex changes.
  m_pRoleCreateBody->setPosition(m_ptNewRoleActPos);
  m_pNodeCreateRole->addChild(m_pRoleCreateBody, 10);
  m_pNodeCreateRole->setVisible(false);

  m_pNodeCreateUI = nodeOf(m_strPointPic);
  m_pNodeCreateUI->setPosition(0, 0);
  m_pNodeCreateUI->setOpacity(0);
  addChild(m_pNodeCreateUI, 101);
  m_pNodeCreateUI->setVisible(false);
  m_CreateBtnFame = nodeOf(m_strCreateUIFramePic);
  m_pNodeCreateUI->addChild(m_CreateBtnFame);
  m_CreateBtnFame->setPosition(anchored(m_iCreateUIDir, m_ptCreateUIMoveOffset));
  const engine::Size g = m_CreateBtnFame->getCustomSize();
  // The creation frame has to be in place by now: its size g turns the layout positions into frame
  // coordinates, and checkBox adds to it.
  const auto check = [&](const std::string& picture, const engine::Vec2& at, int tag,
                         void (SelectRoleLayerUI::*handler)(engine::Ref*, CheckEventType)) {
    ZrCheckBox* box = checkBox(picture, frameRelative(at, g), tag);
    if (box)
      box->addEventListener([this, handler](engine::Ref* sender, CheckEventType event) {
        (this->*handler)(sender, event);
      });
    return box;
  };
  m_pCheckWarrior = check(m_strCreateWarriorPic, m_ptCreateWarriorPos, 0,
                          &SelectRoleLayerUI::onChangedRadioJobSelect0);
  m_pCheckMagic = check(m_strCreateMagicPic, m_ptCreateMagicPos, 1,
                        &SelectRoleLayerUI::onChangedRadioJobSelect1);
  m_pCheckTaoist = check(m_strCreateTaoistPic, m_ptCreateTaoistPos, 2,
                         &SelectRoleLayerUI::onChangedRadioJobSelect2);
  m_pCheckBoy =
      check(m_strCreateBoyPic, m_ptCreateBoyPos, 0, &SelectRoleLayerUI::onChangedRadioSexSelect0);
  m_pCheckGirl =
      check(m_strCreateGirlPic, m_ptCreateGirlPos, 1, &SelectRoleLayerUI::onChangedRadioSexSelect1);
  m_pEditName = ZrEditBox::create();
  if (m_pEditName) {
    m_pEditName->setContentSize(m_szEditNameSize);
    m_pEditName->setFontSize(m_iEditNameFontSize);
    m_pEditName->setFontColor({255, 255, 255});
    m_pEditName->setPlaceHolder(GBKToUTF8("\xc7\xeb\xca\xe4\xc8\xeb\xc3\xfb\xd7\xd6"));
    m_pEditName->setPlaceholderFontColor({128, 128, 128});
    // Caps the typed name at 7. Empty and filtered names are caught later, in OnCreateClickOK.
    m_pEditName->setMaxLength(7);
    m_pEditName->setInputMode(engine::ui::EditBox::kInputModeAny);
    m_pEditName->setPosition(frameRelative(m_ptEditNamePos, g));
    m_CreateBtnFame->addChild(m_pEditName, 10);
  }
  const auto createButton = [&](const std::string& picture, const engine::Vec2& at,
                                void (SelectRoleLayerUI::*handler)(engine::Ref*, TouchEventType)) {
    ZrButton* made = button(picture, frameRelative(at, g), m_CreateBtnFame, 2);
    if (made)
      made->addTouchEventListener([this, handler](engine::Ref* sender, TouchEventType event) {
        (this->*handler)(sender, event);
      });
    return made;
  };
  m_pBtnOK = createButton(m_strCreateOKPic, m_ptCreateOKPos, &SelectRoleLayerUI::OnCreateClickOK);
  m_pBtnCancel = createButton(m_strCreateCancelPic, m_ptCreateCancelPos,
                              &SelectRoleLayerUI::OnCreateClickCancel);
  m_pBtnRandName =
      createButton(m_strRandNamePic, m_ptRandNamePos, &SelectRoleLayerUI::OnRandomName);

  LoadGameToLua* store = LoadGameToLua::getInstance();
  // These effects play from the start behind the figures. The touch effects of the next loop are
  // made hidden and wait for a role to be picked.
  for (const sLoginEffectData& effect : *store->GetSelectRoleEffectData())
    CreateEffectNode(effect.strPic, effect.ptPos);
  for (const sTouchRoleEffectData& effect : *store->GetTouchRoleEffectData())
    CreateSelectEffectNode(effect.strPic, effect.ptPos, effect.iZorder,
                           static_cast<float>(effect.iSpeed));
  const sTouchRoleFlagData* flag = store->GetTouchRoleFlagUIPicData();
  // Without a set record there is no job tag node, and ToLoadCreate then ends after changing the
  // figure.
  if (flag && flag->bSet)
    CreateJobTagEffectPicData(
        flag->iDir, {static_cast<float>(flag->iOffsetX), static_cast<float>(flag->iOffsetY)},
        flag->fChangeWait, flag->strWarriorFlag_1, flag->strMasterFlag_1, flag->strTaoistFlag_1,
        flag->strWarriorFlag_2, flag->strMasterFlag_2, flag->strTaoistFlag_2);

  // The stored id has to be known before onEnter fills the slots, so that the role last entered
  // with is the one picked again.
  ReadLastSelectRoleID();
  ResetAllFramePos();
  // Ticks once a second; the key names this timer among those of the layer.
  schedule([this](float dt) { RuningTipTime(dt); }, 1.0f, kTipKey);
  listen();
  return true;
}

// Keeps each listener so that the destructor can remove it. Every handler fills the slots before
// selecting, because AutoSelectOneRole uses the pictures that ResetAllRole has just copied.
void SelectRoleLayerUI::listen() {
  engine::EventDispatcher* events = getEventDispatcher();
  m_listeners.push_back(events->addCustomEventListener("EVENT_ENUM_ROLE", [this](auto*) {
    ResetAllRole();
    AutoSelectOneRole();
  }));
  m_listeners.push_back(events->addCustomEventListener("EVENT_CREATE_ROLE", [this](auto*) {
    ResetAllRole();
    // A finished creation leads back to the selection view. The selected id is left alone, so an
    // earlier choice that is still in the list stays selected.
    m_bIsCreateRole = false;
    ResetAllFramePos();
    AutoSelectOneRole();
  }));
  m_listeners.push_back(events->addCustomEventListener("EVENT_DELETE_ROLE", [this](auto*) {
    // Clearing the id first makes AutoSelectOneRole take the first role left, in place of the one
    // just deleted.
    m_ulSelectRoleID = 0;
    ResetAllRole();
    AutoSelectOneRole();
  }));
}

// Fills the slots from whatever list SelectRoleMgr holds now, so a list that arrived before this
// screen is shown without waiting for an event.
void SelectRoleLayerUI::onEnter() {
  Layer::onEnter();
  ResetAllRole();
  AutoSelectOneRole();
  AudioPlayer::getSigletonPtr()->playerTheme();
}

void SelectRoleLayerUI::onExit() { Layer::onExit(); }

// An empty picture makes no node and gives null. Otherwise the effect plays on the background
// frame from the start.
CLuaNode* SelectRoleLayerUI::CreateEffectNode(const std::string& picture,
                                              const engine::Vec2& position) {
  if (picture.empty()) return nullptr;
  CLuaNode* node = nodeOf(picture);
  node->setPosition(position);
  m_MainFrame->addChild(node, 0);
  return node;
}

CLuaNode* SelectRoleLayerUI::CreateSelectEffectNode(const std::string& picture,
                                                    const engine::Vec2& position, int zOrder,
                                                    float frameTime) {
  if (picture.empty()) return nullptr;
  CLuaNode* node = CLuaNode::create();
  node->loadZPK(picture, 1, frameTime, 0);
  node->setPosition(position);
  node->setVisible(false);
  m_MainFrame->addChild(node, zOrder);
  // The list holds plain pointers to children of m_MainFrame. PlayRoleAim shows and plays all of
  // them at each new pick.
  m_vecSelectPlayEffect.push_back(node);
  return node;
}

// The pictures are kept in the order warrior, mage, taoist, so that m_iCreateJob can index them.
// The node is made and placed on the first call; a later call changes the stored values and
// returns the same node.
CLuaNode* SelectRoleLayerUI::CreateJobTagEffectPicData(
    int dir, const engine::Vec2& offset, float wait, const std::string& warrior1,
    const std::string& mage1, const std::string& taoist1, const std::string& warrior2,
    const std::string& mage2, const std::string& taoist2) {
  m_iJobTagDir = dir;
  m_ptJobTagOffset = offset;
  m_fJobEffectWaitTime = wait;
  m_strJobEffect_1 = {warrior1, mage1, taoist1};
  m_strJobEffect_2 = {warrior2, mage2, taoist2};
  if (!m_JobTagEffect) {
    m_JobTagEffect = CLuaNode::create();
    m_JobTagEffect->setPosition(anchored(dir, offset));
    m_pNodeCreateUI->addChild(m_JobTagEffect);
  }
  return m_JobTagEffect;
}

// Skips the load when the recorded picture for this slot is the one asked for, so repeated
// refreshes don't load it again.
void SelectRoleLayerUI::showBody(int slot, const std::string& picture) {
  if (picture == m_strCurRoleBodyPic[slot]) return;
  m_pRoleBody[slot]->loadZPK(picture, 0, 0, 0);
  m_strCurRoleBodyPic[slot] = picture;
}

// Hides every slot first, so one that lost its role stays hidden, then fills the first three roles
// of the list. It does not choose a role: when the selected id is not among them, all figures get
// the stone picture.
void SelectRoleLayerUI::ResetAllRole() {
  for (int k = 0; k < kSlots; ++k) {
    m_pRoleRoot[k]->setVisible(false);
    if (m_pBtnRole[k]) m_pBtnRole[k]->setEnabled(false);
    m_pRoleChangeStone[k]->setVisible(false);
    m_pRoleChangeEffect[k]->setVisible(false);
  }
  const VecRoleInfo& roles = SelectRoleMgr::getInstance()->GetAllRoleInfo();
  for (int k = 0; k < kSlots && k < static_cast<int>(roles.size()); ++k) {
    const RoleInfo& role = roles[k];
    const int t = role.type;
    // The type indexes the job arrays below. A role with a value outside them leaves its slot
    // hidden.
    if (t < 0 || t >= kTypes) continue;
    // Copies the entry for the role's type into the slot. Type 3 is 1 * 2 + 1, the magic girl, and
    // gives "200100010040001" as the active picture. PlayRoleAim later reads the slot's copies and
    // needs no type.
    m_strRoleActPic[k] = m_strJobActPic[t];
    m_strRoleStonePic[k] = m_strJobStonePic[t];
    m_strRoleChangePic_1[k] = m_strJobChangePic_1[t];
    m_fRoleChamgeTime_1[k] = m_iJobChangeTime_1[t];
    m_strRoleChangePic_2[k] = m_strJobChangePic_2[t];
    m_fRoleChangeTime_2[k] = m_iJobChangeTime_2[t];
    m_ptRoleChangePos_2[k] = m_ptJobChangePos_2[t];
    m_pRoleChangeStone[k]->loadZPK(m_strRoleChangePic_1[k], 1, m_fRoleChamgeTime_1[k], 0);
    m_pRoleChangeEffect[k]->loadZPK(m_strRoleChangePic_2[k], 1, m_fRoleChangeTime_2[k], 0);
    m_pRoleChangeEffect[k]->setPosition(m_ptRoleChangePos_2[k]);
    m_pRoleChangeStone[k]->setVisible(false);
    m_pRoleChangeEffect[k]->setVisible(false);
    m_pRoleRoot[k]->setVisible(true);
    if (m_pRoleName[k]) m_pRoleName[k]->setString(nameOf(role));
    if (m_pRoleLevel[k]) {
      // Large enough for any int: 3 characters for "LV.", at most 11 for the number, and the
      // terminator.
      char level[32];
      std::snprintf(level, sizeof level, "LV.%d", role.level);
      m_pRoleLevel[k]->setString(level);
    }
    const bool picked = role.id == m_ulSelectRoleID;
    if (picked) m_iLastSelect = k;
    showBody(k, picked ? m_strRoleActPic[k] : m_strRoleStonePic[k]);
    // The selected figure can't be tapped again, the others can.
    if (m_pBtnRole[k]) m_pBtnRole[k]->setEnabled(!picked);
    m_pRoleBody[k]->setOpacity(255);
  }
}

// Keeps the selected id if one of the shown roles has it, and otherwise takes the first role with
// an id other than 0. With ids 7 and 9, a stored 9 selects slot 1, while a stored 5 selects slot 0
// and becomes 7. An empty list leaves Enter off.
void SelectRoleLayerUI::AutoSelectOneRole() {
  if (m_pBtnEnter) m_pBtnEnter->setEnabled(false);
  const VecRoleInfo& roles = SelectRoleMgr::getInstance()->GetAllRoleInfo();
  if (roles.empty()) return;
  // Roles past the third have no figure, so a selection among them counts as not found.
  const int shown = std::min(kSlots, static_cast<int>(roles.size()));
  bool found = false;
  if (m_ulSelectRoleID != 0) {
    for (int k = 0; k < shown; ++k)
      if (roles[k].id != 0 && roles[k].id == m_ulSelectRoleID) found = true;
    if (found)
      for (int k = 0; k < shown; ++k) {
        if (roles[k].id == 0) continue;
        const bool picked = roles[k].id == m_ulSelectRoleID;
        if (picked) m_iLastSelect = k;
        const std::string& picture = picked ? m_strRoleActPic[k] : m_strRoleStonePic[k];
        // Loads without showBody's comparison and then records the picture, so later calls of
        // showBody compare with what was loaded here.
        m_pRoleBody[k]->loadZPK(picture, 0, 0, 0);
        m_strCurRoleBodyPic[k] = picture;
        if (m_pBtnRole[k]) m_pBtnRole[k]->setEnabled(!picked);
      }
  }
  if (!found) {
    bool picked = false;
    for (int k = 0; k < shown; ++k) {
      if (!picked && roles[k].id != 0) {
        picked = true;
        // Changes the id in memory; OnClickEnter is what writes it to the config.
        m_ulSelectRoleID = roles[k].id;
        m_iLastSelect = k;
        showBody(k, m_strRoleActPic[k]);
        if (m_pBtnRole[k]) m_pBtnRole[k]->setEnabled(false);
        continue;
      }
      if (m_pBtnRole[k]) m_pBtnRole[k]->setEnabled(roles[k].id != 0);
    }
  }
  if (m_pBtnEnter) m_pBtnEnter->setEnabled(true);
}

// Moves the selection to another slot with its effects. A slot without a role, or the one already
// selected, is ignored. The old figure turns back to stone and can be tapped again before the new
// one takes over.
void SelectRoleLayerUI::PlayRoleAim(int slot) {
  const VecRoleInfo& roles = SelectRoleMgr::getInstance()->GetAllRoleInfo();
  if (slot < 0 || slot >= kSlots || slot >= static_cast<int>(roles.size()) || slot == m_iLastSelect)
    return;
  if (m_iLastSelect >= 0 && m_iLastSelect < kSlots) {
    const int last = m_iLastSelect;
    m_pRoleBody[last]->loadZPK(m_strRoleStonePic[last], 0, 0, 0);
    if (m_pBtnRole[last]) m_pBtnRole[last]->setEnabled(true);
    m_pRoleChangeStone[last]->setVisible(false);
    m_pRoleChangeEffect[last]->setVisible(false);
  }
  m_iLastSelect = slot;
  // The id can already be the selected one although the slot index differed. The figure is then
  // made active without effects, as the role has not changed.
  if (roles[slot].id == m_ulSelectRoleID) {
    m_pRoleBody[slot]->loadZPK(m_strRoleActPic[slot], 0, 0, 0);
    return;
  }
  m_ulSelectRoleID = roles[slot].id;
  // ResetAllRole has loaded both effects for this slot; here they are shown and played with the
  // slot's own times.
  m_pRoleChangeStone[slot]->setVisible(true);
  m_pRoleChangeStone[slot]->play(m_fRoleChamgeTime_1[slot], 1);
  m_pRoleChangeEffect[slot]->setVisible(true);
  m_pRoleChangeEffect[slot]->play(m_fRoleChangeTime_2[slot], 1);
  if (m_pBtnRole[slot]) m_pBtnRole[slot]->setEnabled(false);
  m_pRoleBody[slot]->loadZPK(m_strRoleActPic[slot], 0, 0, 0);
  for (CLuaNode* effect : m_vecSelectPlayEffect) {
    effect->setVisible(true);
    effect->play();
  }
}

// Sets position and visibility of all four nodes from m_bIsCreateRole, so callers set the flag
// first. The view not in use is hidden and also moved to m_ptChangeNodeOffset. The button frame of
// the view in use is anchored to the screen again.
void SelectRoleLayerUI::ResetAllFramePos() {
  const float w = windowSize().width;
  if (m_bIsCreateRole) {
    m_pNodeSelectUI->setPosition(m_ptChangeNodeOffset);
    m_pNodeSelectUI->setVisible(false);
    m_pNodeSelectRole->setPosition(m_ptChangeNodeOffset);
    m_pNodeSelectRole->setVisible(false);
    m_pNodeCreateRole->setPosition(w / 2, 0);
    m_pNodeCreateRole->setVisible(true);
    m_pNodeCreateUI->setPosition(0, 0);
    m_pNodeCreateUI->setVisible(true);
    m_CreateBtnFame->setPosition(anchored(m_iCreateUIDir, m_ptCreateUIMoveOffset));
    return;
  }
  m_pNodeSelectUI->setPosition(0, 0);
  m_pNodeSelectUI->setVisible(true);
  m_SelectBtnFame->setPosition(anchored(m_iSelectUIDir, m_ptSelectUIMoveOffset));
  m_pNodeSelectRole->setPosition(w / 2, 0);
  m_pNodeSelectRole->setVisible(true);
  m_pNodeCreateRole->setPosition(m_ptChangeNodeOffset);
  m_pNodeCreateRole->setVisible(false);
  m_pNodeCreateUI->setPosition(m_ptChangeNodeOffset);
  m_pNodeCreateUI->setVisible(false);
}

// One key per account: user "abc" gives "abc_SelUserID". Two accounts on one device therefore keep
// separate choices.
std::string SelectRoleLayerUI::selectKey() {
  return ClientCfg::getInstance()->getString("general", "user", "") + "_SelUserID";
}

// 0 stands for no stored role, and AutoSelectOneRole then takes the first one. The cast back to
// unsigned undoes the one made when saving, so 3000000000, held as -1294967296, comes out as
// 3000000000 again.
void SelectRoleLayerUI::ReadLastSelectRoleID() {
  m_ulSelectRoleID =
      static_cast<uint32_t>(ClientCfg::getInstance()->getInt("general", selectKey(), 0));
}

void SelectRoleLayerUI::SaveLastSelectRoleID() {
  const std::string key = selectKey();
  // The key contains the user name, which may hold text the config can't keep. The choice is then
  // logged as not stored, and entering the game goes on.
  if (!isStorableConfigText(key)) {
    android::log_print(android::LogPriority::Warn, "FrontEnd",
                       "ClientConfig.cfg: the picked role is not stored, its key cannot be kept");
    return;
  }
  ClientCfg::getInstance()->setInt("general", key, static_cast<int>(m_ulSelectRoleID));
}

void SelectRoleLayerUI::RuningTipTime(float dt) { ToolTip::getInstance()->UpdateWait(dt); }

// The argument is ignored; the steps are the same as for EVENT_DELETE_ROLE.
void SelectRoleLayerUI::DelRoleToUI(int) {
  m_ulSelectRoleID = 0;
  ResetAllRole();
  AutoSelectOneRole();
}

void SelectRoleLayerUI::SetNodePicPostion(engine::Node* node, int dir, const engine::Vec2& offset) {
  if (node) node->setPosition(anchored(dir, offset));
}

ZrCheckBox* SelectRoleLayerUI::jobBox(int job) const {
  switch (job) {
    case 0:
      return m_pCheckWarrior;
    case 1:
      return m_pCheckMagic;
    // Takes 2 and every other number, so the result is null only if the box itself could not be
    // made.
    default:
      return m_pCheckTaoist;
  }
}

// The three handlers differ only in the slot they pass on. They react when the finger is lifted,
// not at the press.
void SelectRoleLayerUI::OnClickRoleMiddle(engine::Ref*, TouchEventType event) {
  if (event == TouchEventType::ENDED) PlayRoleAim(0);
}

void SelectRoleLayerUI::OnClickRoleLeft(engine::Ref*, TouchEventType event) {
  if (event == TouchEventType::ENDED) PlayRoleAim(1);
}

void SelectRoleLayerUI::OnClickRoleRight(engine::Ref*, TouchEventType event) {
  if (event == TouchEventType::ENDED) PlayRoleAim(2);
}

void SelectRoleLayerUI::showBox(const char* gbkText) {
  const std::string text = GBKToUTF8(gbkText);
  // The temporaries from title() and ok() live until the end of this full expression, so their
  // pointers stay valid during the call.
  if (MessageBoxUi* box =
          MessageBoxUi::createWithOneBtn(title().c_str(), text.c_str(), ok().c_str()))
    addChild(box, kBoxZOrder, kBoxTag);
}

void SelectRoleLayerUI::OnClickEnter(engine::Ref*, TouchEventType event) {
  if (event != TouchEventType::ENDED) return;
  // A forbidden role can be selected but not entered with: the box appears, and neither the config
  // nor the server request is touched.
  for (const RoleInfo& role : SelectRoleMgr::getInstance()->GetAllRoleInfo())
    if (role.id != 0 && role.id == m_ulSelectRoleID && role.bForbiden) {
      // "该角色已经被禁用"
      showBox("\xb8\xc3\xbd\xc7\xc9\xab\xd2\xd1\xbe\xad\xb1\xbb\xbd\xfb\xd3\xc3");
      return;
    }
  CSoundMgr::getHinstance()->playSoundEffect(kTapSound);
  // Stored before the game starts, so the next visit begins with this role.
  SaveLastSelectRoleID();
  SelectRoleMgr::getInstance()->gameStart(static_cast<int>(m_ulSelectRoleID));
  if (m_pBtnEnter) m_pBtnEnter->setEnabled(false);
  // Drops a timer left from an earlier tap, so that one call of EnterBtnBack at most is pending.
  // It comes 5 seconds after the latest tap. The job tag uses actions on m_CreateBtnFame, so the
  // two don't cancel each other.
  m_MainFrame->stopAllActions();
  m_MainFrame->runAction(engine::Sequence::create(
      engine::DelayTime::create(5.0f), engine::CallFunc::create([this] { EnterBtnBack(); })));
}

void SelectRoleLayerUI::OnClickRemoveRole(engine::Ref*, TouchEventType event) {
  if (event != TouchEventType::ENDED) return;
  CSoundMgr::getHinstance()->playSoundEffect(kTapSound);
  std::string name;
  for (const RoleInfo& role : SelectRoleMgr::getInstance()->GetAllRoleInfo())
    if (role.id == m_ulSelectRoleID) name = nameOf(role);
  // The converted text is itself the format and takes one string, the role's name. A result longer
  // than the buffer is cut off by snprintf.
  const std::string format = GBKToUTF8("\xd2\xaa\xc9\xbe\xb3\xfd\xbd\xc7\xc9\xab %s ?");
  char text[256];
  std::snprintf(text, sizeof text, format.c_str(), name.c_str());
  const std::string cancel = GBKToUTF8("\xc8\xa1\xcf\xfb");
  MessageBoxUi* box =
      MessageBoxUi::createWithTwoBtn(title().c_str(), text, ok().c_str(), cancel.c_str());
  if (!box) return;
  // The role is not captured: DesideDeleteRole reads m_ulSelectRoleID when OK is tapped. Nothing
  // is deleted on the screen here; the slots change when EVENT_DELETE_ROLE arrives.
  box->doEvenButtonOK([this] { DesideDeleteRole(); });
  addChild(box, kBoxZOrder, kBoxTag);
}

void SelectRoleLayerUI::DesideDeleteRole() {
  SelectRoleMgr::getInstance()->deleteRole(static_cast<int>(m_ulSelectRoleID));
}

void SelectRoleLayerUI::OnClickRegainRole(engine::Ref*, TouchEventType) {}

void SelectRoleLayerUI::OnClickCreateRole(engine::Ref*, TouchEventType event) {
  if (event != TouchEventType::ENDED) return;
  m_bIsCreateRole = true;
  m_iCreateJob = 0;
  m_iCreateSex = 0;
  // Matches no job and sex, so ToLoadCreate below loads the figure even if warrior boy was also
  // the last one shown.
  m_iSelectCreateJob = -1;
  if (m_pCheckBoy) m_pCheckBoy->setSelected(true);
  if (m_pCheckWarrior) m_pCheckWarrior->setSelected(true);
  for (ZrCheckBox* box : {m_pCheckGirl, m_pCheckMagic, m_pCheckTaoist})
    if (box) box->setSelected(false);
  ToLoadCreate();
  ResetAllFramePos();
  // Called directly as if the button had been released, so the view opens with a name filled in.
  OnRandomName(nullptr, TouchEventType::ENDED);
}

void SelectRoleLayerUI::OnClickQuit(engine::Ref*, TouchEventType event) {
  if (event != TouchEventType::ENDED) return;
  CSoundMgr::getHinstance()->playSoundEffect(kTapSound);
  // The pointers are dropped before the way back to the login starts, as the nodes belong to
  // m_MainFrame and go with it.
  m_vecSelectPlayEffect.clear();
  SelectRoleMgr::getInstance()->onBackToLogin();
}

// Sets all three boxes and ignores what the tap did to them. A tap on the chosen job would untick
// it, and this ticks it again, so one job stays selected. pickSex does the same for its pair.
void SelectRoleLayerUI::pickJob(int job) {
  ZrCheckBox* boxes[] = {m_pCheckWarrior, m_pCheckMagic, m_pCheckTaoist};
  for (int i = 0; i < 3; ++i)
    if (boxes[i]) boxes[i]->setSelected(i == job);
  m_iCreateJob = job;
  ToLoadCreate();
}

void SelectRoleLayerUI::pickSex(int sex) {
  if (m_pCheckBoy) m_pCheckBoy->setSelected(sex == 0);
  if (m_pCheckGirl) m_pCheckGirl->setSelected(sex == 1);
  m_iCreateSex = sex;
  ToLoadCreate();
}

void SelectRoleLayerUI::onChangedRadioJobSelect0(engine::Ref*, CheckEventType) { pickJob(0); }
void SelectRoleLayerUI::onChangedRadioJobSelect1(engine::Ref*, CheckEventType) { pickJob(1); }
void SelectRoleLayerUI::onChangedRadioJobSelect2(engine::Ref*, CheckEventType) { pickJob(2); }
void SelectRoleLayerUI::onChangedRadioSexSelect0(engine::Ref*, CheckEventType) { pickSex(0); }
void SelectRoleLayerUI::onChangedRadioSexSelect1(engine::Ref*, CheckEventType) { pickSex(1); }

// Joins job and sex into one index: magic, 1, and girl, 1, give 1 * 2 + 1 = 3. An unchanged index
// returns at once, so tapping the chosen box again does not restart the tag. The index stays in
// m_iSelectCreateJob, and OnCreateClickOK sends it as the role type.
void SelectRoleLayerUI::ToLoadCreate() {
  const int t = m_iCreateJob * 2 + m_iCreateSex;
  if (t > 5 || t == m_iSelectCreateJob) return;
  m_iSelectCreateJob = t;
  m_strCreateRoleActPic = m_strJobActPic[t];
  m_pRoleCreateBody->loadZPK(m_strCreateRoleActPic, 0, 0, 0);
  if (!m_JobTagEffect) return;
  // Ends the sequence of the previous choice; its delayed second picture would otherwise replace
  // the new tag's first one.
  m_CreateBtnFame->stopAllActions();
  m_CreateBtnFame->runAction(
      engine::Sequence::create(engine::CallFunc::create([this] { PlayJobTag_1(); }),
                               engine::DelayTime::create(m_fJobEffectWaitTime),
                               engine::CallFunc::create([this] { PlayJobTag_2(); })));
}

// Reads the job when it runs, not when the sequence was made. The range check guards the index
// into the three tag pictures.
void SelectRoleLayerUI::PlayJobTag_1() {
  if (m_JobTagEffect && m_iCreateJob >= 0 && m_iCreateJob <= 2)
    m_JobTagEffect->loadZPK(m_strJobEffect_1[m_iCreateJob], 1, 100, 0);
}

// Follows after m_fJobEffectWaitTime and replaces the first picture on the same node.
void SelectRoleLayerUI::PlayJobTag_2() {
  if (m_JobTagEffect && m_iCreateJob >= 0 && m_iCreateJob <= 2)
    m_JobTagEffect->loadZPK(m_strJobEffect_2[m_iCreateJob], 0, 100, 0);
}

// Overwrites whatever is in the name box. The sender is not used, so OnClickCreateRole can pass
// null.
void SelectRoleLayerUI::OnRandomName(engine::Ref*, TouchEventType event) {
  if (event != TouchEventType::ENDED || !m_pEditName) return;
  m_pEditName->setText(RandomName::getInstance()->GetName(true));
}

void SelectRoleLayerUI::OnCreateClickOK(engine::Ref*, TouchEventType event) {
  if (event != TouchEventType::ENDED) return;
  // -1 means that no figure has been loaded yet; 0 to 5 are the valid types.
  if (m_iSelectCreateJob < 0 || m_iSelectCreateJob > 5 || !m_pEditName) return;
  std::string name = m_pEditName->getText();
  if (name.empty()) {
    showBox("\xc3\xfb\xd7\xd6\xb2\xbb\xc4\xdc\xce\xaa\xbf\xd5");  // "名字不能为空"
    return;
  }
  // True means the text was caught by the filter. The box keeps the name, so the player can change
  // it.
  if (World::getInstance()->FilterText(name)) {
    showBox("\xb0\xfc\xba\xac\xb7\xc7\xb7\xa8\xd7\xd6\xb7\xfb");  // "包含非法字符"
    return;
  }
  // Sends the request and leaves the creation view open. EVENT_CREATE_ROLE closes it, so after a
  // refusal the name and choices are still there.
  SelectRoleMgr::getInstance()->createRole(name, static_cast<eRoleTypeEnum>(m_iSelectCreateJob),
                                           kNoCamp);
}

// Goes back without touching the selected role; the figures are as they were when the creation
// view opened.
void SelectRoleLayerUI::OnCreateClickCancel(engine::Ref*, TouchEventType event) {
  if (event != TouchEventType::ENDED) return;
  m_bIsCreateRole = false;
  ResetAllFramePos();
}
