// The clipping widget (kind NT_Clipping): its children show only inside a
// stencil of rectangles, discs and nodes, or only outside it when
// inverted. Shapes are drawn in opaque black, and the stencil's alpha test
// (threshold 0.5 until set) keeps their edges exact. ShowPoint animates a
// single disc onto a point.
//
// ZrClippingNodeEx is the engine's clipping node over a package picture
// that may still be loading: until it has loaded, nothing of the node or
// its children is drawn.
#pragma once

#include <string>

#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/actions/Action.h"
#include "platform/engine/nodes/ClippingNode.h"
#include "platform/engine/renderer/StencilStateManager.h"
#include "platform/engine/ui/Widget.h"

class ZrSprite;
namespace engine {
class DrawNode;
class GLProgramState;
}  // namespace engine

class ZrClippingNode : public engine::ui::Widget {
 public:
  // The program the stencil's shapes draw with while the threshold is
  // below 1; made and cached on the first pass that needs it.
  static constexpr const char* kAlphaTestProgram = "PositionColorAlphaTest";

  static ZrClippingNode* create();
  ZrClippingNode() { Node::SetNodeType(NT_Clipping); }
  ~ZrClippingNode() override;

  bool init() override;
  void initStencil();

  void setHoldSize(const engine::Vec2& origin, const engine::Size& size);
  void addHoldSize(const engine::Vec2& origin, const engine::Size& size);
  void setHoldRadius(const engine::Vec2& centre, float radius);
  void addHoldRadius(const engine::Vec2& centre, float radius);
  void addHoldNode(engine::Node* node);

  void setAlphaThreshold(float value);
  float getAlphaThreshold() const;
  void setInverted(bool inverted);
  bool isInverted() const;

  void ShowPoint(const engine::Vec2& centre, float startRadius, float endRadius, float seconds);

  engine::DrawNode* getStencil() const { return _stencil; }

  void onEnter() override;
  void onExit() override;
  void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
             uint32_t flags) override;

 private:
  // The stencil takes the alpha-test programs with the threshold.
  void setGLProgram();

  bool _isClipping = true;
  engine::DrawNode* _stencil = nullptr;                         // held
  engine::StencilStateManager* _stencilStateManager = nullptr;  // owned
  engine::GLProgramState* _shapesState = nullptr;               // held; made on the first pass
  engine::GLProgramState* _picturesState = nullptr;             // held; made on the first pass
};

// A disc from one radius to another on a clipping widget's point; on
// another node nothing happens.
class ShowPoint : public engine::ActionInterval {
 public:
  static ShowPoint* create(float seconds, const engine::Vec2& centre, float startRadius,
                           float endRadius);
  bool init(float seconds, const engine::Vec2& centre, float startRadius, float endRadius);
  void update(float t) override;

 private:
  engine::Vec2 _pos;
  float _startSize = 0;
  float _deltaZ = 0;
};

class ZrClippingNodeEx : public engine::ClippingNode {
 public:
  // Null when the init fails.
  static ZrClippingNodeEx* create(const std::string& pictureId);
  ~ZrClippingNodeEx() override;
  using engine::ClippingNode::init;
  bool init(const std::string& pictureId);

  void update(float dt) override;
  void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
             uint32_t flags) override;

 private:
  ZrSprite* m_stencil = nullptr;  // held
};
