// The node's children are read in one order, by local z-order then arrival,
// so lookups, drawing and touch priority all agree. A new z-order only
// stamps the child and marks the parent; the children are sorted once, the
// next time anything reads them, so roles reordered every step cost no
// search per change. A child knows its place in the list, so a removal
// costs no search either: the last child takes the freed place and the
// list is sorted again before it is read. Transforms are computed on demand from the node's
// values.
#include "platform/engine/nodes/Node.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "platform/android/Log.h"
#include "platform/engine/actions/Action.h"
#include "platform/engine/actions/ActionManager.h"
#include "platform/engine/base/EngineLog.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/nodes/Renderer.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/physics/PhysicsBody.h"
#include "platform/engine/renderer/GLProgramState.h"

namespace engine {

Node* Node::create() { return engine::create<Node>(); }

// The three services are fetched once and then used without a null check, in the destructor too.
// The Director must therefore have them before the first node is built, and they must outlive the
// last one.
Node::Node()
    : m_scheduler(Director::getInstance()->getScheduler()),
      m_actionManager(Director::getInstance()->getActionManager()),
      m_eventDispatcher(Director::getInstance()->getEventDispatcher()) {}

// The services are told first, so none of them keeps this address. Children are released rather
// than destroyed: one that somebody else retains lives on, which is why its parent pointer is
// cleared before the release.
Node::~Node() {
  m_eventDispatcher->removeEventListenersForTarget(this);
  m_actionManager->removeAllActionsFromTarget(this);
  m_scheduler->unscheduleAllForTarget(this);
  for (Node* child : sortedChildren()) {
    child->setParent(nullptr);
    child->release();
  }
  m_children.clear();
  safeRelease(m_userObject);
  safeRelease(m_glProgramState);
  setPhysicsBody(nullptr);
}

// Keeps the link one to one: a body has at most one node and a node at most one body. The body is
// retained before its former node lets go, since that node may hold the last reference. m_node is
// set after that inner call, which would otherwise reset it to null.
void Node::setPhysicsBody(PhysicsBody* body) {
  if (body == m_physicsBody) return;
  if (body) {
    body->retain();
    if (body->m_node) body->m_node->setPhysicsBody(nullptr);
    body->m_node = this;
  }
  if (m_physicsBody) {
    m_physicsBody->m_node = nullptr;
    m_physicsBody->release();
  }
  m_physicsBody = body;
}

bool Node::init() { return true; }

void Node::SetNodeType(unsigned char type) { _nodeType = type; }
unsigned char Node::GetNodeType() const { return _nodeType; }
void Node::SetNodeValue(int value) { _nodeValue = value; }
int Node::GetNodeValue() const { return _nodeValue; }

// Colour and opacity.

void Node::setCascadeOpacityEnabled(bool enabled) {
  if (m_cascadeOpacityEnabled == enabled) return;
  m_cascadeOpacityEnabled = enabled;
  if (enabled) {
    updateCascadeOpacity();
    return;
  }
  m_displayedOpacity = m_realOpacity;
  // The children stop depending on this node, so each is worked out again as if under a fully
  // opaque parent. 255 is the neutral value: a child of opacity 100 shows 100.
  for (Node* child : sortedChildren()) child->updateDisplayedOpacity(255);
}

bool Node::isCascadeOpacityEnabled() const { return m_cascadeOpacityEnabled; }

void Node::setCascadeColorEnabled(bool enabled) {
  if (m_cascadeColorEnabled == enabled) return;
  m_cascadeColorEnabled = enabled;
  if (enabled) {
    updateCascadeColor();
    return;
  }
  m_displayedColor = m_realColor;
  // White is the neutral parent colour, leaving each child with its own.
  for (Node* child : sortedChildren()) child->updateDisplayedColor(Color3B::WHITE);
}

bool Node::isCascadeColorEnabled() const { return m_cascadeColorEnabled; }

// The node's own value is stored apart from the displayed one, so repeated changes up the tree
// start from the original and never add up rounding losses.
void Node::setOpacity(uint8_t opacity) {
  m_realOpacity = opacity;
  updateCascadeOpacity();
}

uint8_t Node::getOpacity() const { return m_realOpacity; }
uint8_t Node::getDisplayedOpacity() const { return m_displayedOpacity; }

void Node::setColor(const Color3B& color) {
  m_realColor = color;
  updateCascadeColor();
}

const Color3B& Node::getColor() const { return m_realColor; }
const Color3B& Node::getDisplayedColor() const { return m_displayedColor; }

// Finds what the parent contributes, 255 if there is none or it does not cascade, and hands it to
// updateDisplayedOpacity, which carries the result down the tree.
void Node::updateCascadeOpacity() {
  uint8_t parentOpacity = 255;
  if (m_parent && m_parent->isCascadeOpacityEnabled())
    parentOpacity = m_parent->getDisplayedOpacity();
  updateDisplayedOpacity(parentOpacity);
}

void Node::updateCascadeColor() {
  Color3B parentColor = Color3B::WHITE;
  if (m_parent && m_parent->isCascadeColorEnabled()) parentColor = m_parent->getDisplayedColor();
  updateDisplayedColor(parentColor);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
  // Integer arithmetic that rounds down: opacity 128 under a parent of 128 gives 16384 / 255 = 64.
  // The product is computed as an int, so it does not overflow a byte.
  m_displayedOpacity = static_cast<uint8_t>(m_realOpacity * parentOpacity / 255);
  // A node that does not cascade still takes its parent's share itself, but the walk ends here and
  // its children stay as they are.
  if (!m_cascadeOpacityEnabled) return;
  for (Node* child : sortedChildren()) child->updateDisplayedOpacity(m_displayedOpacity);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
  // Each channel is scaled alone: 200 under a parent's 100 gives 20000 / 255 = 78.
  m_displayedColor = Color3B(static_cast<uint8_t>(m_realColor.r * parentColor.r / 255),
                             static_cast<uint8_t>(m_realColor.g * parentColor.g / 255),
                             static_cast<uint8_t>(m_realColor.b * parentColor.b / 255));
  if (!m_cascadeColorEnabled) return;
  for (Node* child : sortedChildren()) child->updateDisplayedColor(m_displayedColor);
}

// Children.

namespace {
// Running totals over all nodes, for measuring the cost of sorts and lookups. Relaxed order is
// enough, as no other data is published through them.
std::atomic<uint64_t> g_childrenSorted{0};
std::atomic<uint64_t> g_childrenSearched{0};

void count(std::atomic<uint64_t>& counter, size_t children) {
  counter.fetch_add(children, std::memory_order_relaxed);
}
}  // namespace

uint64_t Node::childrenSorted() { return g_childrenSorted.load(std::memory_order_relaxed); }
uint64_t Node::childrenSearched() { return g_childrenSearched.load(std::memory_order_relaxed); }

// Each arrival takes the next stamp, so (z-order, stamp) orders the children
// as insertion at the upper bound of their z-order would.
void Node::stampChild(Node* child, int localZOrder) {
  // One counter serves all nodes, so no two stamps are equal and a later stamp means a later
  // arrival under any parent.
  static std::atomic<uint64_t> arrivals{0};
  child->m_localZOrder = localZOrder;
  child->m_orderOfArrival = arrivals.fetch_add(1, std::memory_order_relaxed) + 1;
}

// While the list is sorted its last child has the highest order, so a new
// child keeps it sorted unless it comes below that one.
void Node::insertChild(Node* child, int localZOrder) {
  // An equal z-order needs no sort, because the new child's stamp is the highest. After a last
  // child at 5, another 5 fits at the end, while a 3 marks the list.
  if (!m_children.empty() && m_children.back()->m_localZOrder > localZOrder)
    m_reorderChildDirty = true;
  child->m_indexInParent = m_children.size();
  m_children.push_back(child);
  stampChild(child, localZOrder);
}

// Sorts only when marked, even though the method is const. The result is the live list, not a
// copy: adding or removing children invalidates a walk over it. Code that calls out to handlers
// should use forEachChild.
const std::vector<Node*>& Node::sortedChildren() const {
  if (m_reorderChildDirty) {
    count(g_childrenSorted, m_children.size());
    std::sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
      // The stamp breaks ties, so the order is fully determined although std::sort is not stable.
      if (a->m_localZOrder != b->m_localZOrder) return a->m_localZOrder < b->m_localZOrder;
      return a->m_orderOfArrival < b->m_orderOfArrival;
    });
    // removeChild finds a child by this index, so it must match the new places before the mark is
    // cleared.
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->m_indexInParent = i;
    m_reorderChildDirty = false;
  }
  return m_children;
}

void Node::addChild(Node* child) { addChild(child, child ? child->m_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) {
  addChild(child, localZOrder, child ? child->m_tag : INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  if (!child) return;
  // A child sits in one parent's list at a time, as it has a single parent pointer and a single
  // index. To move it, remove it first.
  if (child->m_parent) {
    android::log_write(android::LogPriority::Error, kLogTag,
                       "Node: addChild of a node that already has a parent");
    return;
  }
  // The parent's own reference, given back in detachChild or in the destructor.
  child->retain();
  child->m_tag = tag;
  insertChild(child, localZOrder);
  child->setParent(this);
  if (m_cascadeOpacityEnabled) child->updateDisplayedOpacity(m_displayedOpacity);
  if (m_cascadeColorEnabled) child->updateDisplayedColor(m_displayedColor);
  // Comes last, so that onEnter finds the child with its parent, place and colours set. If this
  // node is not running yet, the child is entered later by this node's own onEnter.
  if (m_running && !child->isRunning()) child->onEnter();
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (!child) return;
  child->m_name = name;
  addChild(child, localZOrder, child->m_tag);
}

// Returns the first match in draw order, so among equal tags the one with the lowest z-order, then
// the earliest arrival, wins.
Node* Node::getChildByTag(int tag) const {
  const std::vector<Node*>& children = sortedChildren();
  const auto it = std::find_if(children.begin(), children.end(),
                               [tag](const Node* child) { return child->m_tag == tag; });
  // Counts the children looked at, the match included: a hit at index 2 adds 3, a miss among 5
  // adds 5.
  count(g_childrenSearched, static_cast<size_t>(it - children.begin()) + (it != children.end()));
  return it != children.end() ? *it : nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  // Nodes without a name hold an empty one, so an empty search would otherwise return the first of
  // them.
  if (name.empty()) return nullptr;
  const std::vector<Node*>& children = sortedChildren();
  const auto it = std::find_if(children.begin(), children.end(),
                               [&name](const Node* child) { return child->m_name == name; });
  count(g_childrenSearched, static_cast<size_t>(it - children.begin()) + (it != children.end()));
  return it != children.end() ? *it : nullptr;
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (m_parent) m_parent->removeChild(this, cleanup);
}

// Exit, cleanup, then the parent lets go; the release comes last because
// it may destroy the child.
void Node::detachChild(Node* child, bool cleanup) {
  // Runs while the parent pointer is still set, so the exit and cleanup handlers can still reach
  // the parent.
  if (child->isRunning()) child->onExit();
  if (cleanup) child->cleanup();
  child->setParent(nullptr);
  // Takes this node's share back out, leaving the child with its own opacity; the colour is
  // treated the same way below.
  if (m_cascadeOpacityEnabled) child->updateDisplayedOpacity(255);
  if (m_cascadeColorEnabled) child->updateDisplayedColor(Color3B::WHITE);
  child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child) return;
  const size_t at = child->m_indexInParent;
  count(g_childrenSearched, 1);
  // The index alone proves nothing, as it may belong to another parent's list or an earlier stay.
  // The child is accepted only if the list really holds it at that place.
  if (at >= m_children.size() || m_children[at] != child) return;
  // Removing B from A, B, C, D gives A, D, C, with D's index now 1 and the list marked. Removing
  // the last child leaves the order intact, so no sort is needed.
  if (at + 1 < m_children.size()) {
    m_children[at] = m_children.back();
    m_children[at]->m_indexInParent = at;
    m_reorderChildDirty = true;
  }
  // The list is already free of the child before any handler runs, so an exit handler that asks
  // for its own removal finds nothing to remove and the child is not released twice.
  m_children.pop_back();
  detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  std::vector<Node*> children;
  // Called for its sorting, so that the children leave in draw order.
  sortedChildren();
  // The list is emptied before the first handler runs. Children added by a handler go into the new
  // list and survive this call.
  children.swap(m_children);
  for (Node* child : children) detachChild(child, cleanup);
}

// Gives a fresh stamp even when the z-order is unchanged, which moves the child behind its
// siblings of the same z-order. setLocalZOrder returns early in that case and leaves the child
// where it is.
void Node::reorderChild(Node* child, int localZOrder) {
  if (!child || child->m_parent != this) return;
  stampChild(child, localZOrder);
  m_reorderChildDirty = true;
}

void Node::setLocalZOrder(int localZOrder) {
  if (m_localZOrder == localZOrder) return;
  // With a parent, the change has to go through it so that the list is marked for sorting. Without
  // one the value just waits for addChild to use it.
  if (m_parent)
    m_parent->reorderChild(this, localZOrder);
  else
    m_localZOrder = localZOrder;
}

void Node::setGlobalZOrder(float globalZOrder) { m_globalZOrder = globalZOrder; }

// A child that an earlier call took out of this node is passed over.
void Node::forEachChild(const std::function<void(Node*)>& f) const {
  // Works on a copy with every child retained, so the callback may add, remove or release children
  // freely. A child added meanwhile is not visited.
  std::vector<Node*> children = sortedChildren();
  for (Node* child : children) child->retain();
  for (Node* child : children)
    if (child->getParent() == this) f(child);
  for (Node* child : children) child->release();
}

// Identity and attached data.

void Node::setTag(int tag) { m_tag = tag; }
void Node::setName(const std::string& name) { m_name = name; }
void Node::setUserData(void* data) { m_userData = data; }

void Node::setUserObject(Ref* object) {
  // Retaining before releasing keeps the object alive when the same one is set again.
  if (object) object->retain();
  safeRelease(m_userObject);
  m_userObject = object;
}

// Geometry.

void Node::setPosition(const Vec2& position) { m_position = position; }
void Node::setPosition(float x, float y) { setPosition(Vec2(x, y)); }
const Vec2& Node::getPosition() const { return m_position; }

void Node::getPosition(float* x, float* y) const {
  const Vec2& p = getPosition();
  if (x) *x = p.x;
  if (y) *y = p.y;
}

void Node::setPositionX(float x) { setPosition(Vec2(x, getPosition().y)); }
void Node::setPositionY(float y) { setPosition(Vec2(getPosition().x, y)); }
void Node::setAnchorPoint(const Vec2& anchor) { m_anchorPoint = anchor; }
const Vec2& Node::getAnchorPoint() const { return m_anchorPoint; }

// From the size the node was given, never from what an override of
// getContentSize reports.
Vec2 Node::getAnchorPointInPoints() const {
  const Size& s = m_contentSize;
  const Vec2& a = getAnchorPoint();
  return Vec2(a.x * s.width, a.y * s.height);
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) { m_ignoreAnchorPointForPosition = ignore; }
void Node::setContentSize(const Size& size) { m_contentSize = size; }
const Size& Node::getContentSize() const { return m_contentSize; }

void Node::setScale(float scale) {
  setScaleX(scale);
  setScaleY(scale);
}

void Node::setScale(float scaleX, float scaleY) {
  setScaleX(scaleX);
  setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) { m_scaleX = scaleX; }
void Node::setScaleY(float scaleY) { m_scaleY = scaleY; }
// Gives the x scale alone, which speaks for both axes only while they are equal.
float Node::getScale() const { return getScaleX(); }
float Node::getScaleX() const { return m_scaleX; }
float Node::getScaleY() const { return m_scaleY; }
void Node::setRotation(float degrees) { m_rotation = degrees; }
float Node::getRotation() const { return m_rotation; }
void Node::setVisible(bool visible) { m_visible = visible; }
bool Node::isVisible() const { return m_visible; }

// The node's own size carried into its parent's space; the children do not count.
Rect Node::getBoundingBox() const {
  const Size& s = getContentSize();
  return getNodeToParentTransform().apply(Rect(0, 0, s.width, s.height));
}

// Transforms: translate to the position, rotate clockwise, scale, and move
// the anchor point to the origin.

AffineTransform Node::getNodeToParentTransform() const {
  // Rotation is given clockwise while sine and cosine turn counterclockwise, hence the minus. At
  // 90 degrees the sine is -1 and the point (1, 0) goes to (0, -1).
  double radians = -double(getRotation()) * std::numbers::pi / 180;
  float cosR = static_cast<float>(std::cos(radians));
  float sinR = static_cast<float>(std::sin(radians));
  float sx = getScaleX(), sy = getScaleY();
  Vec2 anchor = getAnchorPointInPoints();
  Vec2 pos = getPosition();
  // Shifting by the anchor cancels its effect on placement: an unrotated, unscaled node has its
  // lower left corner at the position, while the pivot stays at the anchor.
  if (m_ignoreAnchorPointForPosition) pos += anchor;
  AffineTransform t;
  t.a = cosR * sx;
  t.b = sinR * sx;
  t.c = -sinR * sy;
  t.d = cosR * sy;
  // Chosen so that the anchor lands exactly on pos. With size 100 by 50, anchor (0.5, 0.5), scale
  // 2 and position (200, 100), the anchor is at (50, 25), tx is 200 - 100 = 100 and ty is 100 - 50
  // = 50.
  t.tx = pos.x - (t.a * anchor.x + t.c * anchor.y);
  t.ty = pos.y - (t.b * anchor.x + t.d * anchor.y);
  return t;
}

AffineTransform Node::getParentToNodeTransform() const {
  return getNodeToParentTransform().inverse();
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Applies the node's own transform first and then each ancestor's up to the root. Nothing is
  // cached, so every call costs one step per level.
  for (Node* p = m_parent; p; p = p->m_parent) t = t.then(p->getNodeToParentTransform());
  return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
  return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}

// Measures from the anchor point instead of the lower left corner, so a world point lying on the
// anchor gives (0, 0). convertToWorldSpaceAR adds the same offset back before converting.
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
  return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
  return convertToNodeSpaceAR(touch->getLocation());
}

// Running state.

void Node::onEnter() {
  // Set before the children are entered: a child that a handler adds during the walk is not in
  // forEachChild's copy, but addChild sees the flag and enters it.
  m_running = true;
  resume();
  forEachChild([](Node* child) { child->onEnter(); });
}

void Node::onExit() {
  // The node goes quiet before its children do. Once the flag is off, actions and callbacks added
  // by exit handlers start out paused.
  pause();
  m_running = false;
  forEachChild([](Node* child) { child->onExit(); });
}

Scene* Node::getScene() const {
  const Node* root = this;
  while (root->m_parent) root = root->m_parent;
  // Null when the topmost ancestor is not a Scene, as in a tree that has not been attached to one.
  return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// Drops actions and callbacks through the whole subtree. A child removed without cleanup keeps
// them, paused by onExit, and picks them up again at its next onEnter.
void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  forEachChild([](Node* child) { child->cleanup(); });
}

// Drawing: children below zero, the node itself, then the rest.

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t flags) {
  // Hiding a node hides its whole subtree, since the children are reached only from here.
  if (!isVisible()) return;
  visitSelfAndChildren(renderer, getNodeToParentTransform().then(parentTransform), flags);
}

void Node::visitSelfAndChildren(Renderer* renderer, const AffineTransform& transform,
                                uint32_t flags) {
  // One index runs through both loops and depends on the sorted order: with children at -1, 0 and
  // 2, the first is drawn, then the node, then the other two.
  size_t i = 0;
  const std::vector<Node*>& children = sortedChildren();
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
    children[i]->visit(renderer, transform, flags);
  draw(renderer, transform, flags);
  for (; i < children.size(); ++i) children[i]->visit(renderer, transform, flags);
}

void Node::draw(Renderer*, const AffineTransform&, uint32_t) {}

void Node::setGLProgramState(GLProgramState* state) {
  if (state == m_glProgramState) return;
  // The new state is retained before the old one is released, in case the old one held the last
  // other reference to it.
  if (state) state->retain();
  safeRelease(m_glProgramState);
  m_glProgramState = state;
}

void Node::setGLProgram(GLProgram* program) {
  setGLProgramState(GLProgramState::getOrCreateWithGLProgram(program));
}

GLProgram* Node::getGLProgram() const {
  return m_glProgramState ? m_glProgramState->getGLProgram() : nullptr;
}

// Actions.

Action* Node::runAction(Action* action) {
  // An action given to a node that is not running is added paused and waits for the resume in
  // onEnter. The scheduling calls below pass !m_running for the same reason.
  m_actionManager->addAction(action, this, !m_running);
  return action;
}

void Node::stopAllActions() { m_actionManager->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { m_actionManager->removeAction(action); }
void Node::stopActionByTag(int tag) { m_actionManager->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return m_actionManager->getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const {
  return m_actionManager->getNumberOfRunningActionsInTarget(this);
}

// Scheduling.

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
  m_scheduler->scheduleUpdate(this, priority, !m_running);
}

void Node::unscheduleUpdate() { m_scheduler->unscheduleUpdate(this); }
void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
  schedule(callback, 0, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval,
                    const std::string& key) {
  m_scheduler->schedule(callback, this, interval, !m_running, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                    float delay, const std::string& key) {
  m_scheduler->schedule(callback, this, interval, repeat, delay, !m_running, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay,
                        const std::string& key) {
  m_scheduler->scheduleOnce(callback, this, delay, !m_running, key);
}

void Node::unschedule(const std::string& key) { m_scheduler->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const {
  return m_scheduler->isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() { m_scheduler->unscheduleAllForTarget(this); }

// Covers this node only. onExit and onEnter reach the subtree because each child's own handler
// makes the same call.
void Node::pause() {
  m_scheduler->pauseTarget(this);
  m_actionManager->pauseTarget(this);
  m_eventDispatcher->pauseEventListenersForTarget(this);
}

void Node::resume() {
  m_scheduler->resumeTarget(this);
  m_actionManager->resumeTarget(this);
  m_eventDispatcher->resumeEventListenersForTarget(this);
}

}  // namespace engine
