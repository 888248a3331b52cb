// The server list's two modal windows and its tappable agreement caption.
// Both windows dim the screen, swallow every touch while open, and lay
// themselves out only from their records: the server-groups window needs
// its record set, the agreement window takes whatever its record holds.
// Each shows a picture, a picture text scrolling vertically and a close
// button that removes the window. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "ZrExtend/TouchText.h"
#include "platform/engine/base/Size.h"
#include "platform/engine/base/Vec2.h"
#include "platform/engine/extensions/ScrollView.h"
#include "platform/engine/nodes/Layer.h"

struct ClassificationData;

class CLayerClassification : public engine::Layer, public engine::extension::ScrollViewDelegate {
 public:
  // Null when the record is not set.
  static CLayerClassification* create();
  bool init() override;
  void formatData(const ClassificationData* record);
  bool onTouchBegan(engine::Touch*, engine::Event*) override { return true; }

  engine::extension::ScrollView* scrollView() const { return m_scroll; }

 private:
  std::string _strMainPic;
  engine::Vec2 _posMainPic;
  std::string _strWordPic;
  engine::Size _szScorllView;
  engine::Vec2 _posScorllView;
  std::string _strBtnClose;
  engine::Vec2 _posBtnClose;
  engine::extension::ScrollView* m_scroll = nullptr;
};

class LayerUserAgreement : public engine::Layer, public engine::extension::ScrollViewDelegate {
 public:
  static LayerUserAgreement* create();
  bool init() override;
  bool onTouchBegan(engine::Touch*, engine::Event*) override { return true; }

  engine::extension::ScrollView* scrollView() const { return m_scroll; }

 private:
  engine::extension::ScrollView* m_scroll = nullptr;
};

// The agreement caption: a tap does what a caption's tap does, then calls
// its function with the caption.
class __TouchText : public TouchText {
 public:
  static __TouchText* create();
  ~__TouchText() override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  std::function<void(engine::Node*)> _touchEndFunc;
};
