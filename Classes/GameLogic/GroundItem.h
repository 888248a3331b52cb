// An item lying on the map: its drop icon, a glow under it, its name label
// above it and, for types that have one, a light beam. It only draws and
// places; the ground-item manager owns it, takes it from its pool and
// drives it every frame. The icon, label and beam exist only within 15
// tiles of the local player, so the live animations stay bounded by what
// is near him. The pictures come through the map's art face. Main thread
// only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Base/CCMapPoint.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Vec2.h"

namespace engine {
class Node;
}
struct ItemTypeData;
class GroundItem;

// The items lying on one tile, in arrival order.
using GroundItemBox = std::vector<GroundItem*>;

class GroundItem : public engine::Ref {
 public:
  // The view distance in tiles, on either axis.
  static constexpr int kLookTiles = 15;
  // Where the glow animation and the icon fallback come from.
  static constexpr const char* kGlow = "310200060000001";
  static constexpr const char* kNoIcon = "UICONST041";

  GroundItem();
  ~GroundItem() override;
  GroundItem(const GroundItem&) = delete;
  GroundItem& operator=(const GroundItem&) = delete;

  void init(unsigned int typeId);
  void addToMap(const engine::Vec2& pos, bool isNew);
  void setPosition(const engine::Vec2& pos);
  engine::Vec2 getPosition() const;
  // Builds or drops the icon, glow, label and beam by the distance of the
  // player's tile.
  void doLookLocal(const CCMapPoint& viewTile);
  void ShowName();
  void ShowEffectNode();
  void showSunShine(bool show);
  virtual void setVisible(bool visible);
  virtual bool isVisible() const;
  void removeFromMap();
  void removeFromParentVec();
  void setCloseRecord(bool placed) { _addRecord = placed; }
  int64_t getWeight() const;
  // The tile of the root's position.
  CCMapPoint tile() const;

  // The root that stands on the map's ground-item layer.
  engine::Node* rootNode() const { return _node; }
  engine::Node* iconHolder() const { return _nodeLuaNode; }
  engine::Node* icon() const { return _pLuaNode; }
  engine::Node* glow() const { return _pLuaNodeunShine; }
  engine::Node* label() const { return _labelName; }
  engine::Node* labelHolder() const { return _nodeLabelName; }
  engine::Node* beam() const { return _pEffectNode; }
  engine::Node* beamHolder() const { return _nodeEffectNode; }

  int64_t _nSerialID = 0;
  bool _addRecord = false;
  uint32_t _typeId = 0;
  uint32_t _ownerId = 0xFFFFFFFF;
  uint32_t _teamId = 0xFFFFFFFF;
  int8_t _byQuality = 0;
  int32_t _num = 0;
  bool _bAnimalFlush = false;
  bool _bShowName = false;
  const ItemTypeData* _pItemData = nullptr;  // not owned
  GroundItemBox* _pParent = nullptr;         // the manager's tile box

  // LEGACY: the stand-in's members, read by tests not yet moved.
  engine::Vec2 _pos;
  bool _bCreate = false;
  bool _bOnMap = false;

 private:
  engine::Node* _node = nullptr;  // retained for the object's life
  engine::Node* _pLuaNode = nullptr;
  engine::Node* _pEffectNode = nullptr;
  engine::Node* _pLuaNodeunShine = nullptr;
  engine::Node* _labelName = nullptr;
  engine::Node* _nodeLuaNode = nullptr;
  engine::Node* _nodeLabelName = nullptr;   // retained while on the map
  engine::Node* _nodeEffectNode = nullptr;  // retained while on the map
  engine::Node* _nodeSunShine = nullptr;
};
