// The magic-treasure companion: the treasure's animation floating beside
// the followed node (the player's), hung from it by two physics bodies and
// a distance-limit joint so that it trails behind with some slack, with an
// after-image trail drawn under it when the treasure asks for one. Its
// owner gives it the node to follow and its tag (the role id, whose
// negative is the bodies' collision group), then sets it up from a
// treasure id. Main thread only.
#pragma once

#include "platform/engine/nodes/Node.h"

class CLuaNode;
class GhostShadow;
struct FaBaoData;

class MagicItem : public engine::Node {
 public:
  static MagicItem* create();
  bool init() override;

  // The first node given is kept (not held); later calls change nothing.
  void setFollow(engine::Node* node);
  // The treasure's record, its picture, and the companion on the map. False
  // without a record (nothing changes then) or when the picture is unknown.
  bool initItemWithID(int treasureId);
  bool loadImage();
  // Beside the followed node, under the same parent, with the bodies and
  // the joint; nothing without a record, while on the map, or while the
  // followed node is on none.
  void addToMap();

  // A move of less than a whole point in both axes changes nothing; a real
  // move starts the trail's 15 frames when the treasure has one.
  void setPosition(float x, float y) override;
  void setPosition(const engine::Vec2& position) override;

  int getOffsetY() const;
  const FaBaoData* getFaBaoData() const { return _pFaBaoData; }
  engine::Node* getFollow() const { return _pFollowNode; }
  CLuaNode* getAnimaNode() const { return _pAnimaNode; }
  GhostShadow* getGhostShadow() const { return _pGhostShadow; }

 private:
  void addBodies();

  const FaBaoData* _pFaBaoData = nullptr;  // kept by its manager
  engine::Node* _pFollowNode = nullptr;    // not held
  CLuaNode* _pAnimaNode = nullptr;         // a child
  GhostShadow* _pGhostShadow = nullptr;    // a child
};
