// Two views of a whole map inside a rectangle of a script window, its
// origin at the rectangle's centre. ZrBigMapBase shows one map's mini-map
// picture stretched to the rectangle. ZrBigMap is the interactive world
// map of the current map: the player's marker, the automatic run's path
// as dots (one every s tiles, s from the view's scale), NPC, unit, trigger
// and area markers, a tap that walks the player to the tapped tile or to
// the first free one around it, a drag that shows the tile under the
// finger, and a long press that calls the script's function with the
// tile. Rows are shown counted from the top of the map.
//
// Both read the map and the roles through MapViewSources.h. A scale is
// set only from a base-map row whose sizes are all at least 1; until then
// nothing is placed by it. When a new picture is placed the previous one
// goes. A bound label that has been destroyed is passed over (the
// live-object check). Main thread only; the picture loads on the loader
// threads and is polled every frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Base/CCMapPoint.h"
#include "platform/engine/base/Size.h"
#include "platform/engine/base/Vec2.h"
#include "platform/engine/nodes/Node.h"

class CMiniMapAsyn;
class ZrLabel;
class ZrScale9Sprite;
class ZrSprite;
namespace engine {
class EventListenerTouchOneByOne;
class Event;
class Touch;
}  // namespace engine

class ZrBigMapBase : public engine::Node {
 public:
  // Null when the build step fails.
  static ZrBigMapBase* create(float w, float h, unsigned mapId);
  ZrBigMapBase();
  ~ZrBigMapBase() override = default;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  using engine::Node::init;
  virtual bool init(float w, float h, unsigned mapId);
  virtual void ResetMap(unsigned mapId);

  unsigned getMapID() const { return _iCurMapID; }
  ZrSprite* getPicture() const { return _SpriMap; }
  float getScaleX() const { return _fScaleX; }
  float getScaleY() const { return _fScaleY; }
  const engine::Size& getMapSize() const { return _szMapSize; }
  bool isLoading() const { return _pMiniMapAsyn != nullptr; }

  // Map pixels to view coordinates and back (to a tile).
  engine::Vec2 GetCorrectPosToMap(const engine::Vec2& pixel) const;
  CCMapPoint FramePosToMapPos(const engine::Vec2& view) const;

 protected:
  ZrSprite* _SpriMap = nullptr;
  CMiniMapAsyn* _pMiniMapAsyn = nullptr;  // the cache's, for the process
  engine::Size _szMapSize;
  unsigned _iCurMapID = 0;
  float _fScaleX = 1.0f;
  float _fScaleY = 1.0f;
};

struct sAreaNode {
  int32_t iType = 0;
  ZrScale9Sprite* Sp9Area = nullptr;  // a child of the area node
};

class ZrBigMap : public ZrBigMapBase {
 public:
  static ZrBigMap* create(float w, float h);
  ZrBigMap();
  ~ZrBigMap() override;
  void update(float dt) override;
  void ResetMap(unsigned mapId) override;
  using ZrBigMapBase::init;
  virtual bool init(float w, float h);
  virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
  virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
  virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
  virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

  // Any may be null.
  void BindUILabel(ZrLabel* mapName, ZrLabel* rolePos, ZrLabel* mousePos);
  void SetTouchLongFunc(const std::string& name, float seconds);
  void ShowArea(int type, bool show);
  void UpdateRunPoint();
  void UpdateMapNPC();
  void UpdateTrigger();
  void UpdateArea();
  void TouchLongCallBack(float dt);
  // The tap walk applied to the view point of the screen origin; it also
  // hands the target to automatic battle while that is on.
  void RunToPoint();

  // What tests and the bindings read.
  engine::Node* getPlayerTip() const;
  ZrLabel* getFingerLabel() const { return _moveMousePos; }
  engine::Node* getNPCNode() const { return _NPCNode; }
  engine::Node* getTriggerNode() const { return _TriggerNode; }
  engine::Node* getAreaNode() const { return _AreaNode; }
  const std::vector<sAreaNode>& getAreas() const { return _vecArea; }
  const std::vector<ZrSprite*>& getRunDots() const { return _vecAutoRun; }
  const std::string& getTouchLongFunc() const { return _touchLongFunc; }
  float getTouchLongTime() const { return _touchLongTime; }
  ZrLabel* getBoundMapName() const { return pCurMapName; }
  ZrLabel* getBoundRolePos() const { return pCurRolePos; }
  ZrLabel* getBoundMousePos() const { return pCurMousePos; }

 private:
  bool inside(const engine::Vec2& point) const;
  // The tapped tile's pixel, or that of the first free tile around it.
  bool walkTarget(const CCMapPoint& tapped, engine::Vec2& pixel) const;
  // The label when it is still alive, else null (and forgotten).
  ZrLabel* live(ZrLabel*& label);

  ZrSprite* _pPlayerTip = nullptr;
  ZrLabel* _moveMousePos = nullptr;
  engine::Node* _NPCNode = nullptr;
  engine::Node* _TriggerNode = nullptr;
  engine::Node* _AreaNode = nullptr;
  std::vector<sAreaNode> _vecArea;
  std::vector<ZrSprite*> _vecAutoRun;  // children of the view
  ZrLabel* pCurMapName = nullptr;
  ZrLabel* pCurRolePos = nullptr;
  ZrLabel* pCurMousePos = nullptr;
  CCMapPoint _curMapPos;
  std::string _touchLongFunc;
  float _touchLongTime = 1.0f;
  bool _isTouchLong = false;
  CCMapPoint _touchPos;
  engine::EventListenerTouchOneByOne* _listener = nullptr;  // held
};
