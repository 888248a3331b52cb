// The registry of the world's windows, by window tag. The windows manage
// themselves, so all that is reached here is the one instance, the check
// that no listed window is left open when the world changes map or returns
// to role selection, the list that check reads, and the scene the window
// lookups of UIHelper.h start from (none: nothing registers one).
#pragma once

#include <vector>

namespace engine {
class Scene;
}

// The world's window tags.
enum eWroldChildTag {
  WCT_Null = -1,
  WCT_NPCDIALOG = 100,
  WCT_SystemUi = 101,
  WCT_JoyStick = 102,
  WCT_ShorCutUi = 103,
  WCT_TASKEFFECT = 104,
  WCT_FRIENDUI = 105,
  WCT_STRENGTHENUI = 106,
  WCT_TIANMING = 107,
  WCT_CROSSSCENE = 108,
  WCT_MessageBox = 109,
  WCT_WaitLoading = 110,
  WCT_ServerList = 111,
  WCT_DROPDRAGDELEGATE = 112,
  WCT_BtnTipUi = 9998,
  WCT_TipUi = 9999,
};

class UiMgr {
 public:
  static UiMgr* getInstance();

  // Logs one assertion line when a window is still listed as open; closes
  // nothing and leaves the list as it is.
  void closeAllOpendUi();

  // Appends a tag not yet listed.
  void addOpendUi(int tag);
  // Takes every occurrence of the tag off the list.
  void removeOpendUi(int tag);
  const std::vector<int>& getOpendUi() const { return _curOpendUi; }

  // None.
  engine::Scene* getCurScene() const { return nullptr; }

  UiMgr(const UiMgr&) = delete;
  UiMgr& operator=(const UiMgr&) = delete;

 private:
  UiMgr() = default;

  std::vector<int> _curOpendUi;  // main thread only
};
