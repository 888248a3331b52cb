// The scene node: a tree of children with tags and names, a position,
// anchor, size, scale, rotation, visibility, colour and opacity, running
// state, actions and schedules.
//
// Habits the system relies on:
// - A parent holds one reference per child; removal releases it.
// - Children stay sorted by local z-order, equal z-orders in order of
//   arrival (a stable order); setting a new z-order counts as a new arrival.
//   Drawing and touch priority follow this order; the last drawn is on top.
// - Removal with cleanup stops the node's actions and schedules at once
//   (pending end callbacks never run); removal without cleanup keeps them.
// - Enter and exit run down the subtree when it joins or leaves the running
//   scene; a node's schedules, actions and scene-graph listeners are paused
//   while it is not running. Enter may also be called by hand.
// - Rotation is in degrees, positive clockwise; the origin is bottom-left
//   with y up.
// - Colour and opacity cascade to children only where switched on (off by
//   default); without cascading a node's opacity leaves its children alone.
// - Every node carries a one-byte kind (default 1) and a free integer value
//   (default 0).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/base/AffineTransform.h"
#include "platform/engine/base/Color.h"
#include "platform/engine/base/Rect.h"
#include "platform/engine/base/Ref.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class GLProgram;
class GLProgramState;
class PhysicsBody;
class Renderer;
class Scene;
class Scheduler;
class Touch;

class Node : public Ref {
  // A protected child has its node as parent but is not among its children.
  friend class ProtectedNode;

 public:
  static constexpr int INVALID_TAG = -1;
  static constexpr unsigned char DEFAULT_NODE_TYPE = 1;

  static Node* create();
  Node();
  ~Node() override;
  virtual bool init();

  // Node kind and free value: stored and returned, nothing more.
  virtual void SetNodeType(unsigned char type);
  virtual unsigned char GetNodeType() const;
  virtual void SetNodeValue(int value);
  virtual int GetNodeValue() const;

  // Colour and opacity.
  virtual void setCascadeOpacityEnabled(bool enabled);
  virtual bool isCascadeOpacityEnabled() const;
  virtual void setCascadeColorEnabled(bool enabled);
  virtual bool isCascadeColorEnabled() const;
  // Opacity keeps its low 8 bits.
  virtual void setOpacity(uint8_t opacity);
  virtual uint8_t getOpacity() const;
  virtual uint8_t getDisplayedOpacity() const;
  virtual void setColor(const Color3B& color);
  virtual const Color3B& getColor() const;
  virtual const Color3B& getDisplayedColor() const;
  virtual void updateDisplayedOpacity(uint8_t parentOpacity);
  virtual void updateDisplayedColor(const Color3B& parentColor);

  // Children.
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  virtual void addChild(Node* child, int localZOrder, const std::string& name);
  // The first child in order with the tag or name; null when none.
  virtual Node* getChildByTag(int tag) const;
  virtual Node* getChildByName(const std::string& name) const;
  const std::vector<Node*>& getChildren() const { return sortedChildren(); }
  size_t getChildrenCount() const { return m_children.size(); }
  Node* getParent() const { return m_parent; }
  virtual void removeFromParent();
  virtual void removeFromParentAndCleanup(bool cleanup);
  virtual void removeChild(Node* child, bool cleanup = true);
  virtual void removeChildByTag(int tag, bool cleanup = true);
  virtual void removeChildByName(const std::string& name, bool cleanup = true);
  virtual void removeAllChildren();
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  virtual void reorderChild(Node* child, int localZOrder);
  // The tree's own upkeep of its children, in every node over the process's
  // life: the children its sorts ordered, and those its searches (for a
  // tag, a name, a child to remove) looked at. Drawing's visits are not
  // counted.
  static uint64_t childrenSorted();
  static uint64_t childrenSearched();
  virtual void setLocalZOrder(int localZOrder);
  int getLocalZOrder() const { return m_localZOrder; }
  // A drawing key above the tree order; higher draws later.
  virtual void setGlobalZOrder(float globalZOrder);
  float getGlobalZOrder() const { return m_globalZOrder; }

  // Identity and attached data.
  virtual void setTag(int tag);
  int getTag() const { return m_tag; }
  virtual void setName(const std::string& name);
  const std::string& getName() const { return m_name; }
  virtual void setUserData(void* data);
  void* getUserData() const { return m_userData; }
  // The node holds one reference on its user object.
  virtual void setUserObject(Ref* object);
  Ref* getUserObject() const { return m_userObject; }

  // Geometry.
  virtual void setPosition(const Vec2& position);
  virtual void setPosition(float x, float y);
  virtual const Vec2& getPosition() const;
  virtual void getPosition(float* x, float* y) const;
  virtual void setPositionX(float x);
  virtual void setPositionY(float y);
  float getPositionX() const { return getPosition().x; }
  float getPositionY() const { return getPosition().y; }
  virtual void setAnchorPoint(const Vec2& anchor);
  virtual const Vec2& getAnchorPoint() const;
  Vec2 getAnchorPointInPoints() const;
  // Scenes and layers place their lower-left corner at their position
  // whatever their anchor.
  virtual void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }
  virtual void setContentSize(const Size& size);
  virtual const Size& getContentSize() const;
  virtual void setScale(float scale);
  virtual void setScale(float scaleX, float scaleY);
  virtual void setScaleX(float scaleX);
  virtual void setScaleY(float scaleY);
  // The x scale; the two are the same when set through setScale(s).
  virtual float getScale() const;
  virtual float getScaleX() const;
  virtual float getScaleY() const;
  virtual void setRotation(float degrees);
  virtual float getRotation() const;
  virtual void setVisible(bool visible);
  virtual bool isVisible() const;
  // The content rectangle in the parent's space, scaled and rotated.
  virtual Rect getBoundingBox() const;

  // Transforms and space conversions.
  virtual AffineTransform getNodeToParentTransform() const;
  AffineTransform getParentToNodeTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // The same, measured from the anchor point.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;
  Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

  // Running state.
  virtual void onEnter();
  virtual void onExit();
  bool isRunning() const { return m_running; }
  // The scene at the root of the node's tree, or null.
  virtual Scene* getScene() const;
  // Stops the actions and schedules of the node and its subtree.
  virtual void cleanup();

  // Drawing: the stand-in records what would be drawn. An invisible node
  // draws nothing, its children neither.
  virtual void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t flags);
  virtual void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags);
  // The program state the node draws with; the node holds one reference.
  virtual void setGLProgramState(GLProgramState* state);
  GLProgramState* getGLProgramState() const { return m_glProgramState; }
  // The program's own cached state.
  virtual void setGLProgram(GLProgram* program);
  // The program of the state; null without one.
  GLProgram* getGLProgram() const;

  // Actions.
  virtual Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // Scheduling. Keys are per node.
  void scheduleUpdate();
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  virtual void update(float dt);
  // Every frame.
  void schedule(const std::function<void(float)>& callback, const std::string& key);
  void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
  void schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                float delay, const std::string& key);
  void scheduleOnce(const std::function<void(float)>& callback, float delay,
                    const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  // Every callback and the per-frame update.
  void unscheduleAllCallbacks();
  // Pauses and resumes the node's schedules, actions and listeners.
  virtual void pause();
  virtual void resume();

  // The physics body attached to the node; the node holds one reference.
  // A body attached to another node moves here.
  virtual void setPhysicsBody(PhysicsBody* body);
  PhysicsBody* getPhysicsBody() const { return m_physicsBody; }

  Scheduler* getScheduler() const { return m_scheduler; }
  ActionManager* getActionManager() const { return m_actionManager; }
  EventDispatcher* getEventDispatcher() const { return m_eventDispatcher; }

 protected:
  void setParent(Node* parent) { m_parent = parent; }
  // Runs f on each child still attached; the list may change meanwhile.
  void forEachChild(const std::function<void(Node*)>& f) const;
  // The children below z-order 0, the node's own draw, then the others, all
  // under the node's full transform.
  void visitSelfAndChildren(Renderer* renderer, const AffineTransform& transform, uint32_t flags);

  float m_globalZOrder = 0;
  bool m_ignoreAnchorPointForPosition = false;

 private:
  void stampChild(Node* child, int localZOrder);
  void insertChild(Node* child, int localZOrder);
  // The children in their order, sorted first when a z-order changed.
  const std::vector<Node*>& sortedChildren() const;
  void detachChild(Node* child, bool cleanup);
  void updateCascadeOpacity();
  void updateCascadeColor();

  Scheduler* m_scheduler;
  ActionManager* m_actionManager;
  EventDispatcher* m_eventDispatcher;

  mutable std::vector<Node*> m_children;
  mutable bool m_reorderChildDirty = false;
  Node* m_parent = nullptr;
  int m_localZOrder = 0;
  uint64_t m_orderOfArrival = 0;
  // Its place in its parent's m_children; only the slot itself says
  // whether it is still there (a protected child never is).
  size_t m_indexInParent = 0;
  int m_tag = INVALID_TAG;
  std::string m_name;
  void* m_userData = nullptr;
  Ref* m_userObject = nullptr;
  GLProgramState* m_glProgramState = nullptr;
  PhysicsBody* m_physicsBody = nullptr;

  Vec2 m_position;
  Vec2 m_anchorPoint;
  Size m_contentSize;
  float m_scaleX = 1;
  float m_scaleY = 1;
  float m_rotation = 0;
  bool m_visible = true;
  bool m_running = false;

  uint8_t m_realOpacity = 255;
  uint8_t m_displayedOpacity = 255;
  Color3B m_realColor;
  Color3B m_displayedColor;
  bool m_cascadeOpacityEnabled = false;
  bool m_cascadeColorEnabled = false;

  unsigned char _nodeType = DEFAULT_NODE_TYPE;
  int _nodeValue = 0;
};

}  // namespace engine
