// The script bars (kind NT_Progress): a bar of a package picture over a
// frame, as a fraction of value over maximum (a maximum below 1 counts as
// 1, a value below 0 as 0; above the maximum shows full). The plain bar
// sits on a frame picture of the size asked; the animated bar slides an
// animation clipped to the bar picture's shape as the value changes.
// PlayTo tweens to a value unless it is within 5 % of the last one.
#pragma once

#include <cstdint>
#include <string>

#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/actions/Action.h"
#include "platform/engine/base/Size.h"
#include "platform/engine/base/Vec2.h"
#include "platform/engine/nodes/Node.h"

class CLuaNode;
class ZrProgressTimer;
namespace engine {
class ClippingNode;
}

// A progress timer's percentage moved from where it stands when started;
// on another node nothing happens.
class PercentTo : public engine::ActionInterval {
 public:
  static PercentTo* create(float duration, float toPercent);
  bool init(float duration, float toPercent);
  void startWithTarget(engine::Node* target) override;
  void update(float t) override;

 private:
  float m_toPercent = 0;
  float m_fromPercent = 0;
};

class LuaProgressFrameUI : public engine::Node {
 public:
  // The bar's fill styles; any other value keeps the timer's defaults.
  static constexpr int kRadial = 0;
  static constexpr int kFromLeft = 1;
  static constexpr int kFromBottom = 2;
  static constexpr int kBarTag = 2;

  LuaProgressFrameUI() { Node::SetNodeType(NT_Progress); }

  virtual void SetProgressPercent(int64_t value, int64_t maximum) = 0;
  virtual int GetProgressPercent() = 0;
  // The frame node and the bar picture are the same for both bars.
  virtual CLuaNode* GetProgrameBack() { return m_pProBackFrame; }
  virtual void SetBarPic(const std::string& pictureId);
  virtual void PlayTo(int64_t value, int64_t maximum, float seconds);

  ZrProgressTimer* getBar() const { return m_bar; }
  double getPercent() const { return m_iPercent; }
  const engine::Size& getContentSize() const override { return m_szFrameSize; }

 protected:
  static double fraction(int64_t value, int64_t maximum);
  // The bar of the picture with its fill style, scaled to the frame size,
  // full, added at z-order 1.
  void addBar(const std::string& pictureId, int style, const engine::Size& frameSize);

  ZrProgressTimer* m_bar = nullptr;  // a child
  // The plain bar's frame picture; the animated bar's invisible sizing node.
  CLuaNode* m_pProBackFrame = nullptr;  // a child
  engine::Size m_szFrameSize;           // reported as the content size
  double m_iPercent = 0;                // double, so that 59 of 100 shows 59 %
};

class LuaProgressNormalUI : public LuaProgressFrameUI {
 public:
  // Null when the init fails.
  static LuaProgressNormalUI* create(const std::string& barPictureId,
                                     const std::string& framePictureId, float width, float height,
                                     int style);
  using engine::Node::init;
  virtual bool init(const std::string& barPictureId, const std::string& framePictureId, float width,
                    float height, int style);

  void SetProgressPercent(int64_t value, int64_t maximum) override;
  int GetProgressPercent() override;
};

class LuaProgressAnimUI : public LuaProgressFrameUI {
 public:
  // Null when the init fails.
  static LuaProgressAnimUI* create(const std::string& barPictureId,
                                   const std::string& animPictureId, float width, float height,
                                   int style);
  using engine::Node::init;
  virtual bool init(const std::string& barPictureId, const std::string& animPictureId, float width,
                    float height, int style);

  void SetProgressPercent(int64_t value, int64_t maximum) override;
  int GetProgressPercent() override;
  void SetAdjustPos(const engine::Vec2& point) { m_adjustPos = point; }
  CLuaNode* getAnimNode() const { return m_pAnimNode; }
  engine::ClippingNode* getClipping() const { return m_ClippingFrame; }

 private:
  CLuaNode* m_pAnimNode = nullptr;                  // a child of the clipping node
  engine::ClippingNode* m_ClippingFrame = nullptr;  // a child
  engine::Vec2 m_adjustPos;
  int m_iStyle = 0;
};
