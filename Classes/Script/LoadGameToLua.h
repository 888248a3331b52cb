// The front-end layout store: the records that scripts fill to reshape the
// native server list, login, real-name, registration and role selection
// screens, the message boxes and the centred notice, and the 23 Lua
// globals that fill them. Records keep the scripts' value texts as given;
// a screen decodes them (DecodeStringData) each time it is built, so a
// call made after a screen exists shapes the next one only. The store
// registers itself as the overlays' layout source when it is first built.
// Main thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "GameUI/LayoutRecords.h"
#include "platform/engine/base/Vec2.h"

struct LoginUIPicData {
  bool bSet = false;
  std::string strMainPicAndTime;
  std::string strBoxPicData;
  std::string strAccountPicData;
  std::string strPassWordPicData;
  std::string strLoginBtnPicData;
  std::string strRegisterPicData;
  std::string strChangeWordPicData;
  std::string strSaveUserPicData;
  std::string strAutoLoginPicData;
  std::string strAutoLoginWelconeData;
  std::string strAutoLoginLoginUserData;
  std::string strAutoLoginInfoData;
  std::string strAutoLoginBackData;
  std::string strCheckPKPicData;
  std::string strNoticeHealth;  // GBK lines separated by "|"
  std::string strNoticeHealthData;
};

// No set flag: the form always lays itself out from it.
struct RealNameUIData {
  std::string strMainPic = "200200990003001";
  std::string strCloseBtn = "200200990003002,710,459";
  std::string strSendBtn = "200200990003006,370,70";
  std::string strNameEditBox = "480,50,370,250,48,32";
  std::string strSFZEditBox = "480,50,370,170,48,18";
};

struct RegisterPicData {
  bool bSet = false;
  std::string strFrameInfo;
  std::string strEditAcountInfo;
  std::string strEditPassWordInfo;
  std::string strBtnRegistInfo;
  std::string strBtnCloseInfo;
  std::string strBtnRandInfo;
};

struct SelectServerUIPicData {
  bool bSet = false;
  std::string strMainPic;
  std::string strBtnOKPicData;
  std::string strBtnBackPicData;
  std::string strGameListData;
  std::string strGameItemData;
  std::string strServerListData;
  std::string strServerItemData;
  std::string strServerState_1_Data;
  std::string strServerState_2_Data;
  std::string strbtnClassification;
  std::string strBtnUserAgreement;
};

struct ClassificationData {
  bool bSet = false;
  std::string strMainPic;
  std::string strWord;  // no script fills it and the window does not read it
  std::string strBtnClose;
  std::string strScrollView;
};

struct UserAgreementData {
  bool bSet = false;
  std::string strMainPic;
  std::string strBtnClose;
  std::string strScrollView;
};

struct sSelectRoleLayerPicData {
  bool bSet = false;
  std::string strMainFramePicData;
  std::array<std::string, 3> strNodeFramePicData;
  std::array<std::string, 3> strNodeNameData;
  std::array<std::string, 3> strNodeLevelData;
  std::array<std::string, 3> strBodyPosData;
  std::array<std::string, 3> strShadowPicData;
  std::array<std::string, 6> strBodyPlayPicData;
  std::string strSelectUIFramePicData;
  std::string strEnterPicData;
  std::string strBtnRemoveRolePicData;
  std::string strBtnRegainRolePicData;
  std::string strBtnCreateRolePicData;
  std::string strBtnQuitPicData;
  std::string strNewRoleActPosData;
  std::string strCreateUIFramePicData;
  std::string strCreateWarriorPicData;
  std::string strCreateMagicPicData;
  std::string strCreateTaoistPicData;
  std::string strCreateBoyPicData;
  std::string strCreateGirlPicData;
  std::string strEditNameSizeData;
  std::string strCreateOKPicData;
  std::string strCreateCancelPicData;
  std::string strCreateRandNameData;
};

struct sLoginEffectData {
  std::string strPic;
  engine::Vec2 ptPos;
};

struct sTouchRoleEffectData {
  std::string strPic;
  engine::Vec2 ptPos;
  int iZorder = 0;
  int iSpeed = 0;
};

struct sLoginDoorData {
  bool bSet = false;
  std::string strNorPic;
  std::string strOpenPic;
  engine::Vec2 ptPos;
  int iPlayTime = 100;
};

// The class marks of role selection: two for each of the three classes.
struct sTouchRoleFlagData {
  bool bSet = false;
  int iDir = 0;
  int iOffsetX = 0;
  int iOffsetY = 0;
  float fChangeWait = 0;
  std::string strWarriorFlag_1;
  std::string strMasterFlag_1;
  std::string strTaoistFlag_1;
  std::string strWarriorFlag_2;
  std::string strMasterFlag_2;
  std::string strTaoistFlag_2;
};

using JobStates = std::array<bool, 5>;

class LoadGameToLua : public LayoutRecordSource {
 public:
  static constexpr int kMsgBoxRecords = 3;

  static LoadGameToLua* getInstance();

  // Registers the 23 layout globals in the Lua state, in their fixed order.
  void Init();

  // Pointers into the store, never none, valid for the process's life.
  const LoginUIPicData* GetLoginUIPicData() const { return &m_LoginUIPicData; }
  const RealNameUIData* GetRealNameUIData() const { return &m_RealNameUIData; }
  const std::vector<sLoginEffectData>* GetLoginEffectData() const { return &m_vecLoginUIEffect; }
  const std::vector<sLoginEffectData>* GetSelectRoleEffectData() const {
    return &m_vecSelectRoleLayerUIEffect;
  }
  const sLoginDoorData* GetLoginDoorData() const { return &m_LoginDoorData; }
  const UserAgreementData* GetUserAgreementData() const { return &_UserAgreementData; }
  const ClassificationData* GetClassificationData() const { return &_ClassificationData; }
  const RegisterPicData* GetRegisterUIPicData() const { return &m_RegisterPicData; }
  const SelectServerUIPicData* GetSelectServerUIPicData() const { return &m_SelectServerUIPicData; }
  const sSelectRoleLayerPicData* GetSelectRolePlayerUIPicData() const {
    return &m_SelectRoleLayerPicData;
  }
  const std::vector<sTouchRoleEffectData>* GetTouchRoleEffectData() const {
    return &m_vecTouchRoleEffect;
  }
  const sTouchRoleFlagData* GetTouchRoleFlagUIPicData() const { return &m_TouchRoleFlagData; }
  const JobStates* GetJobState() const { return &JobState; }
  const sMsgBoxPicData* GetMessageBoxUIPicData(int index) const override;
  const sToolTipPicData* GetToolTipUIPicData() const override { return &m_ToolTipUIData; }

  // Setters copy; given none they change nothing. Those of records with a
  // set flag turn the store's flag on, whatever the given record's says.
  void SetLoginUIPicData(const LoginUIPicData* record);
  void SetRealNameUIData(const RealNameUIData* record);
  void SetRegisterUIPicData(const RegisterPicData* record);
  void SetSelectServerUIPicData(const SelectServerUIPicData* record);
  void SetClassificationData(const ClassificationData* record);
  void SetUserAgreementData(const UserAgreementData* record);
  void SetSelectRolePlayerUIPicData(const sSelectRoleLayerPicData* record);
  void SetTouchRoleFlagUIPicData(const sTouchRoleFlagData* record);
  void SetJobState(const JobStates& states) { JobState = states; }
  // Index 0 to 2 only.
  void SetMessageBoxUIPicData(const sMsgBoxPicData* record, int index);
  void SetToolTipUIPicData(const sToolTipPicData* record);

  // The lists only grow while the process runs.
  void AddLoginEffectData(const std::string& picture, int x, int y);
  void AddSelectRoleEffectData(const std::string& picture, int x, int y);
  void AddTouchRoleEffectData(const std::string& picture, int x, int y, int zOrder, int speed);
  void AddLoginDoorData(const std::string& closed, const std::string& open,
                        const engine::Vec2& position, int playTime);

  // Back to the state of a fresh process; for tests, which share the one
  // store.
  void ResetForTests();

  LoadGameToLua(const LoadGameToLua&) = delete;
  LoadGameToLua& operator=(const LoadGameToLua&) = delete;

 private:
  LoadGameToLua();
  ~LoadGameToLua() override;

  LoginUIPicData m_LoginUIPicData;
  RealNameUIData m_RealNameUIData;
  std::vector<sLoginEffectData> m_vecLoginUIEffect;
  sLoginDoorData m_LoginDoorData;
  UserAgreementData _UserAgreementData;
  ClassificationData _ClassificationData;
  RegisterPicData m_RegisterPicData;
  SelectServerUIPicData m_SelectServerUIPicData;
  sSelectRoleLayerPicData m_SelectRoleLayerPicData;
  std::vector<sLoginEffectData> m_vecSelectRoleLayerUIEffect;
  std::vector<sTouchRoleEffectData> m_vecTouchRoleEffect;
  sTouchRoleFlagData m_TouchRoleFlagData;
  sToolTipPicData m_ToolTipUIData;
  std::array<sMsgBoxPicData, kMsgBoxRecords> m_MsgBoxPicData;
  JobStates JobState{true, true, true, true, true};
};
