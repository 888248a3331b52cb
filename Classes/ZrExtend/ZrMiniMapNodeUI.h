// The mini map of the world screen: a frame-sized cut of the current map's
// mini-map picture, clipped to the shape of a clip picture, that follows
// the local player. The own marker sits at the centre and turns with the
// player; every selectable role in view has a marker by kind; the map's
// units listed for the mini map show an icon and a caption; two labels
// show the map name and the player's tile (the row counted from the top).
//
// It reads the map and the roles every frame through MapViewSources.h. It
// stays hidden until a map with a base-map row and a finite positive scale
// is shown, and while the map changes. Leaving the running scene forgets
// the map shown, so that entering again builds it anew. Main thread only;
// the picture loads on the loader threads.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Base/CCMapPoint.h"
#include "platform/engine/base/Size.h"
#include "platform/engine/base/Vec2.h"
#include "platform/engine/nodes/Node.h"

class CLuaNode;
class CMiniMapAsyn;
class ZrClippingNodeEx;
class ZrLabel;
namespace engine::ui {
class Layout;
}

// The marker pictures handed to create; an empty one keeps the built-in.
struct sMapPointPic {
  std::string strPic_My;
  std::string strPic_Monster;
  std::string strPic_Npc;
  std::string strPic_Guild;
  std::string strPic_Player;
  std::string strPic_Team;
  std::string strPic_Resource;
  std::string strPic_Teleport;
};

// One unit icon: its picture and caption at the unit's place.
class CMiniMapNode : public engine::Node {
 public:
  static CMiniMapNode* create();
  ~CMiniMapNode() override = default;
  bool init() override { return Node::init(); }

  void loadIcon(const std::string& picture);
  void setTitle(const std::string& text, const engine::Vec2& offset);

  engine::Vec2 _pos;  // the unit's map pixels
};

struct LuaMiniMapRolePic {
  CLuaNode* NodePic = nullptr;  // a child of the moving layer
  std::string strPicName;
};

struct sLuaSafeArea {
  engine::Vec2 ptPos;
  engine::Size szSize;
};

class ZrMiniMapNodeUI : public engine::Node {
 public:
  // Null when the build step fails; `pictures` may be null.
  static ZrMiniMapNodeUI* create(const std::string& clipPicture, const sMapPointPic* pictures);
  ZrMiniMapNodeUI();
  ~ZrMiniMapNodeUI() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  using engine::Node::init;
  bool init(const std::string& clipPicture, const sMapPointPic* pictures);

  void ClearAllNods();
  // The role's marker, made on first use and reloaded when its picture
  // changes.
  CLuaNode* getSprite(uint32_t roleId, const std::string& picture);
  void ChangeNamePos(int x, int y);
  void ChangePostionPos(int x, int y);

  // What tests and the script bindings read.
  float getScaleMap() const { return _fScaleMap; }
  int getMapID() const { return _iMapID; }
  engine::Node* getMovingLayer() const { return _pMapNodeBase; }
  engine::Node* getMapHolder() const { return m_Map; }
  CLuaNode* getOwnMarker() const { return _local; }
  ZrLabel* getNameLabel() const { return m_plabelMapName; }
  ZrLabel* getPositionLabel() const { return m_plabelMyPos; }
  const std::map<uint32_t, LuaMiniMapRolePic>& getMarkers() const { return _mapdots; }
  const std::vector<CMiniMapNode*>& getIcons() const { return _vecIcon; }
  const engine::Size& getFrameSize() const { return m_szFrameSize; }
  sMapPointPic getPictures() const {
    return {m_strPic_My,     m_strPic_Monster, m_strPic_Npc,      m_strPic_Guild,
            m_strPic_Player, m_strPic_Team,    m_strPic_Resource, m_strPic_Teleport};
  }

 private:
  void showMap(unsigned mapId);
  void addIcons();
  void placeMarkers(uint32_t ownGuild, uint32_t ownTeam);

  float _fScaleMap = 0;  // 0: no map shown yet
  engine::Node* _pMapNodeBase = nullptr;
  engine::ui::Layout* m_Panel = nullptr;
  ZrClippingNodeEx* m_ClippingFrame = nullptr;
  engine::Node* m_Map = nullptr;  // held, so that it outlives ClearAllNods
  engine::Size m_szFrameSize;
  CLuaNode* _local = nullptr;
  std::map<uint32_t, LuaMiniMapRolePic> _mapdots;
  CCMapPoint _MyMapPos;
  engine::Vec2 _MyPos;
  ZrLabel* m_plabelMapName = nullptr;
  ZrLabel* m_plabelMyPos = nullptr;
  int32_t _iMapID = -1;
  std::vector<sLuaSafeArea> m_vecSafeArea;
  CMiniMapAsyn* _pMiniMapAsyn = nullptr;  // the cache's, for the process
  engine::Size m_szMapSize;
  std::string m_strPic_My = "200100010001047";
  std::string m_strPic_Monster = "200100010001048";
  std::string m_strPic_Npc = "200100010001049";
  std::string m_strPic_Guild = "200100010001050";
  std::string m_strPic_Player = "200100010001051";
  std::string m_strPic_Team = "200100010001053";
  std::string m_strPic_Resource = "200100010001054";  // kept; no marker shows it
  std::string m_strPic_Teleport = "200100010001062";  // kept; no marker shows it
  std::vector<CMiniMapNode*> _vecIcon;                // children of the moving layer
  // Lets a picture that arrives after a map change or the node's end pass.
  std::shared_ptr<int> _loadToken;
};
