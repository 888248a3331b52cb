// The front-end layout records the notice and the message boxes read when
// they are built, as a narrow interface the layout store (Classes/Script)
// implements and registers. Until one is registered there is no record:
// the boxes keep their built-in layout and the notice its defaults.
#pragma once

#include <string>

#include "platform/engine/base/Color.h"
#include "platform/engine/base/Size.h"
#include "platform/engine/base/Vec2.h"

// One message-box layout; every record starts with these values.
struct sMsgBoxPicData {
  std::string strFramePic = "200200010004010";
  engine::Size szFrameSize{480, 350};
  std::string strOKBtnPic = "200200010004064";
  int iOKFontSize = 24;
  engine::Color3B c3OKColor{255, 255, 255};
  engine::Vec2 ptOKPos{0, -110};
  std::string strCancelBtnPic = "200100010001056";
  int iCancelFontSize = 18;
  engine::Color3B c3CancelColor{255, 255, 255};
  engine::Vec2 ptCancelPos{1100, -5150};
  std::string strCheckPic = "200100010001001";
  int iCheckFontSize = 18;
  engine::Color3B c3CheckColor{255, 255, 255};
  engine::Vec2 ptCheckPos{1100, -5150};
  int iTitleFontSize = 24;
  int iTitleStyle = 1;
  engine::Color3B c3TitleColor{255, 255, 255};
  engine::Vec2 ptTitlePos{0, 127};
  int iInfoLenth = 380;
  int iInfoStyleX = 1;
  int iInfoStyleY = 1;
  engine::Vec2 ptInfoPos{0, 0};
  int iInfoFountSize = 24;
};

// The notice's layout: "picture,x margin,y margin", applied once set.
struct sToolTipPicData {
  bool bSet = false;
  std::string strPicData;
};

class LayoutRecordSource {
 public:
  virtual ~LayoutRecordSource() = default;
  // The record of index 0, 1 or 2; none for any other index.
  virtual const sMsgBoxPicData* GetMessageBoxUIPicData(int index) const = 0;
  // Never none.
  virtual const sToolTipPicData* GetToolTipUIPicData() const = 0;
};

// Registration; none unregisters. The registered object must outlive its
// use. Main thread only.
void setLayoutRecordSource(const LayoutRecordSource* source);
// Never none: without a registration, a source without records answers.
const LayoutRecordSource& layoutRecords();
