/*
 * Draws a round-the-player map: the map picture and the markers scroll under a fixed player arrow
 * at the centre of a clipped frame. While the node is in a scene, update polls the map and role
 * sources, calls showMap when the map id changes, then scrolls the base node and has placeMarkers
 * refresh the role markers. Positions of base, icons and markers share one factor, _fScaleMap,
 * which showMap must set before they are placed. The picture arrives through a callback that a
 * token ties to the current map. Leaving the scene drops picture, icons and markers, and the next
 * update builds them again.
 */
#include "ZrExtend/ZrMiniMapNodeUI.h"

#include <cmath>
#include <new>

#include "GameLogic/ZrAnimationCache.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/CMiniMapAsyn.h"
#include "ZrExtend/CZPKDataElement.h"
#include "ZrExtend/MapViewSources.h"
#include "ZrExtend/ZrClippingNode.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrNodeBase.h"
#include "ZrExtend/ZrSprite.h"
#include "ZrExtend/ZrTexture2D.h"
#include "platform/engine/ui/Layout.h"

namespace {

// Stands for no guild or no team when roles are compared with the player.
constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr float kPi = 3.14159265358979323846f;

ZrLabel* makeLabel(float size, const engine::Color3B& colour) {
  ZrLabel* label = ZrLabel::create();
  if (!label) return nullptr;
  label->setFontSize(size);
  label->setColor(colour);
  return label;
}

}  // namespace

// The node enters the autorelease pool only after init succeeded; a failed one is deleted here, so
// the caller gets either a ready node or null.
CMiniMapNode* CMiniMapNode::create() {
  auto* node = new (std::nothrow) CMiniMapNode();
  if (node && node->init()) {
    node->autorelease();
    return node;
  }
  delete node;
  return nullptr;
}

void CMiniMapNode::loadIcon(const std::string& picture) {
  CLuaNode* icon = CLuaNode::create();
  if (!icon) return;
  icon->loadZPK(picture, 0, 0);
  icon->setPosition(engine::Vec2(0, 0));
  addChild(icon);
}

void CMiniMapNode::setTitle(const std::string& text, const engine::Vec2& offset) {
  ZrLabel* title = makeLabel(14, engine::Color3B(204, 184, 144));
  if (!title) return;
  title->setString(text);
  title->setStroke(1, engine::Color3B(0, 0, 0));
  title->setPosition(offset);
  addChild(title);
}

ZrMiniMapNodeUI* ZrMiniMapNodeUI::create(const std::string& clipPicture,
                                         const sMapPointPic* pictures) {
  auto* map = new (std::nothrow) ZrMiniMapNodeUI();
  if (map && map->init(clipPicture, pictures)) {
    map->autorelease();
    return map;
  }
  delete map;
  return nullptr;
}

ZrMiniMapNodeUI::ZrMiniMapNodeUI() {
  SetNodeType(NT_GameMap);
  m_vecSafeArea.reserve(16);
}

// Pays back the retain in init. After a failed init m_Map is null and nothing is released.
ZrMiniMapNodeUI::~ZrMiniMapNodeUI() { engine::safeRelease(m_Map); }

bool ZrMiniMapNodeUI::init(const std::string& clipPicture, const sMapPointPic* pictures) {
  if (!Node::init()) return false;
  if (pictures) {
    const std::pair<std::string*, const std::string*> given[] = {
        {&m_strPic_My, &pictures->strPic_My},
        {&m_strPic_Monster, &pictures->strPic_Monster},
        {&m_strPic_Npc, &pictures->strPic_Npc},
        {&m_strPic_Guild, &pictures->strPic_Guild},
        {&m_strPic_Player, &pictures->strPic_Player},
        {&m_strPic_Team, &pictures->strPic_Team},
        {&m_strPic_Resource, &pictures->strPic_Resource},
        {&m_strPic_Teleport, &pictures->strPic_Teleport}};
    for (auto [mine, theirs] : given) {
      // An empty path leaves the default picture in place.
      if (!theirs->empty()) *mine = *theirs;
    }
  }
  CZPKDataElement* clip = ZrAnimationCache::getInstance()->searchZPKDataElement(clipPicture, true);
  // The frame carries the size; asking for it makes it when its package is read.
  if (clip) clip->getSpriteFrame();
  // Without the clip picture the frame has no size, and the panel and labels are laid out for 0 by
  // 0.
  m_szFrameSize = clip ? clip->getContentSize() : engine::Size(0, 0);

  m_Panel = engine::ui::Layout::create();
  m_ClippingFrame = ZrClippingNodeEx::create(clipPicture);
  _pMapNodeBase = engine::Node::create();
  m_Map = engine::Node::create();
  _local = CLuaNode::create();
  m_plabelMapName = makeLabel(14, engine::Color3B(255, 255, 255));
  m_plabelMyPos = makeLabel(14, engine::Color3B(255, 255, 255));
  if (!m_Panel || !m_ClippingFrame || !_pMapNodeBase || !m_Map || !_local || !m_plabelMapName ||
      !m_plabelMyPos) {
    // m_Map has not been retained yet, so the destructor must not find it and release a reference
    // this node never took.
    m_Map = nullptr;
    return false;
  }
  // Keeps the picture's node alive while ClearAllNods takes it out of the tree along with its
  // siblings.
  m_Map->retain();
  m_Panel->setContentSize(m_szFrameSize);
  m_Panel->setTouchEnabled(false);
  m_Panel->setClippingEnabled(true);
  m_Panel->setPosition(engine::Vec2(0, 0));
  addChild(m_Panel, 1);
  m_ClippingFrame->setInverted(false);
  m_ClippingFrame->setAlphaThreshold(0);
  // The origin of the clipping node is the centre of the frame. Whatever is placed at (0, 0)
  // inside it, like the player's arrow, appears in the middle.
  m_ClippingFrame->setPosition(engine::Vec2(m_szFrameSize.width / 2, m_szFrameSize.height / 2));
  m_Panel->addChild(m_ClippingFrame, 10);
  _pMapNodeBase->setPosition(engine::Vec2(0, 0));
  m_Map->setPosition(engine::Vec2(0, 0));
  m_ClippingFrame->addChild(_pMapNodeBase, 1);
  _pMapNodeBase->addChild(m_Map, 0);
  _local->loadZPK(m_strPic_My, 0, 0);
  _local->setPosition(engine::Vec2(0, 0));
  // The arrow hangs beside the base node and not in it, so it stays in the centre while the map
  // scrolls. Its order of 100 puts it above the picture and the markers.
  m_ClippingFrame->addChild(_local, 100);
  // Whole units only: a frame 151 wide gives 75.
  const float w = std::trunc(m_szFrameSize.width / 2);
  for (ZrLabel* label : {m_plabelMapName, m_plabelMyPos}) {
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setString("");
    // The labels are children of the map itself, outside the panel, so the clipping does not cut
    // them.
    addChild(label, 5);
  }
  m_plabelMapName->setPosition(engine::Vec2(w, std::trunc(m_szFrameSize.height)));
  m_plabelMyPos->setPosition(engine::Vec2(w, 0));
  // Nothing to place the markers by until a map with a scale is shown.
  setVisible(false);
  return true;
}

void ZrMiniMapNodeUI::onEnter() {
  Node::onEnter();
  // Updates run only while the node is in a scene; onExit is the counterpart.
  scheduleUpdate();
}

void ZrMiniMapNodeUI::onExit() {
  unscheduleUpdate();
  Node::onExit();
  ClearAllNods();
  // The picture and icons are gone: the next frame in a scene builds them.
  _iMapID = -1;
}

void ZrMiniMapNodeUI::ClearAllNods() {
  // A picture still loading for the old map finds its token expired and is dropped.
  _loadToken.reset();
  // These containers hold bare pointers to children of the base node, so they are emptied together
  // with it.
  _vecIcon.clear();
  _mapdots.clear();
  if (!_pMapNodeBase || !m_Map) return;
  m_Map->removeAllChildrenWithCleanup(true);
  // This takes m_Map out as well, which is why it is added again below; its scale survives.
  _pMapNodeBase->removeAllChildrenWithCleanup(true);
  _pMapNodeBase->addChild(m_Map, 0);
}

// One marker per role id, kept until the map is cleared. The picture is loaded again only when its
// name changes, for instance when a player joins the own team.
CLuaNode* ZrMiniMapNodeUI::getSprite(uint32_t roleId, const std::string& picture) {
  auto found = _mapdots.find(roleId);
  if (found != _mapdots.end()) {
    if (found->second.strPicName != picture) {
      found->second.strPicName = picture;
      found->second.NodePic->loadZPK(picture, 0, 0);
    }
    return found->second.NodePic;
  }
  CLuaNode* marker = CLuaNode::create();
  if (!marker) return nullptr;
  marker->loadZPK(picture, 0, 0);
  _pMapNodeBase->addChild(marker, 5);
  _mapdots[roleId] = LuaMiniMapRolePic{marker, picture};
  return marker;
}

void ZrMiniMapNodeUI::ChangeNamePos(int x, int y) {
  if (m_plabelMapName) m_plabelMapName->setPosition(engine::Vec2(x, y));
}

void ZrMiniMapNodeUI::ChangePostionPos(int x, int y) {
  if (m_plabelMyPos) m_plabelMyPos->setPosition(engine::Vec2(x, y));
}

void ZrMiniMapNodeUI::update(float) {
  const MapViewMaps* maps = mapViewMaps();
  MapViewRoles* roles = mapViewRoles();
  std::optional<MapViewPlayer> player = roles ? roles->localPlayer() : std::nullopt;
  if (!maps || !player || maps->isChangeMaping()) {
    setVisible(false);
    return;
  }
  _MyPos = player->position;
  const unsigned mapId = maps->currentMapId();
  // Must come before the placement below, which uses the scale chosen there.
  if (static_cast<int32_t>(mapId) != _iMapID) showMap(mapId);
  // Only showMap makes the node visible, and only for a usable scale, so a hidden map skips the
  // placement.
  if (!isVisible()) return;
  // The text is rebuilt only when the player reaches another tile, not on each frame.
  if (!(player->tile == _MyMapPos)) {
    _MyMapPos = player->tile;
    m_plabelMyPos->setString(mapViewTileText(_MyMapPos, m_szMapSize.height, ","));
  }
  // Moves the map against the player, so that the player's point lies under the arrow. At (2000,
  // 1500) with scale 0.1 the base goes to (-200, -150); a role at (2100, 1500) has its marker at
  // (210, 150) and appears 10 to the right of the centre.
  _pMapNodeBase->setPosition(-(_MyPos * _fScaleMap));
  // Radians to degrees with the sign turned: a quarter turn of pi / 2 becomes -90.
  _local->setRotation(-player->angle * 180 / kPi);
  placeMarkers(player->guildId, player->teamId);
}

void ZrMiniMapNodeUI::showMap(unsigned mapId) {
  const MapViewMaps* maps = mapViewMaps();
  ClearAllNods();
  // Stored before anything can fail, so a map without picture or scale is not tried again on each
  // frame.
  _iMapID = static_cast<int32_t>(mapId);
  m_plabelMapName->setString(maps->getMapName(mapId));
  _pMiniMapAsyn = ZrAnimationCache::getInstance()->getMiniMap(maps->GetMimiMapFileName(mapId));
  if (_pMiniMapAsyn) {
    _loadToken = std::make_shared<int>(0);
    std::weak_ptr<int> token = _loadToken;
    _pMiniMapAsyn->loadMap([this, token](ZrTexture2D* texture) {
      // The token is tested before any member is used, because the map may have changed or this
      // node may be gone when the callback runs.
      if (token.expired() || !texture || !texture->isStatusOK()) return;
      ZrSprite* picture = ZrSprite::createWithTexture(texture);
      if (!picture) return;
      // With the lower left corner at (0, 0) the picture and the markers share one origin.
      picture->setAnchorPoint(engine::Vec2(0, 0));
      picture->setPosition(engine::Vec2(0, 0));
      m_Map->addChild(picture);
    });
  }
  if (std::optional<MapViewBox> box = maps->GetMapBoxSize(maps->getMapCopyName(mapId))) {
    // A scale that is not finite and positive would place every marker at
    // the centre or nowhere: the map stays as it was.
    if (std::isfinite(box->fScale) && box->fScale > 0) {
      m_szMapSize = engine::Size(box->w, box->h);
      // Caps the marker factor at 0.1 and shrinks the picture to match. A scale of 0.25 gives a
      // picture scale of 0.1 / 0.25 = 0.4 and markers at 0.1; a scale of 0.05 leaves the picture
      // at full size and puts the markers at 0.05.
      if (box->fScale > 0.1f) {
        m_Map->setScale(static_cast<float>(0.1 / static_cast<double>(box->fScale)));
        _fScaleMap = 0.1f;
      } else {
        m_Map->setScale(1.0f);
        _fScaleMap = box->fScale;
      }
      setVisible(true);
    }
  }
  // Runs after the scale is chosen, since the icons are placed once with it and afterwards only
  // scroll with the base node.
  addIcons();
}

void ZrMiniMapNodeUI::addIcons() {
  const MapViewMaps* maps = mapViewMaps();
  for (const MapViewUnit& unit : maps->miniMapIcons()) {
    // A missing key reads as an empty string, so absent and empty properties are treated alike.
    auto property = [&unit](const char* key) {
      auto found = unit.custom.find(key);
      return found == unit.custom.end() ? std::string() : found->second;
    };
    const std::string icon = property("MiniMap");
    if (icon.empty()) continue;
    CMiniMapNode* node = CMiniMapNode::create();
    if (!node) continue;
    _vecIcon.push_back(node);
    _pMapNodeBase->addChild(node, 5);
    node->_pos = maps->getMapForTitle(CCMapPoint(unit.x, unit.y));
    node->setPosition(node->_pos * _fScaleMap);
    // A name shorter than five characters loads no picture, but the node stays and can still carry
    // a title.
    if (icon.size() >= 5) node->loadIcon(icon);
    const std::string title = property("mini_title");
    if (!title.empty()) node->setTitle(title, mapViewOffset(property("mini_title_pos")));
  }
}

// Called from update alone, after it has found both sources and a player, so neither source is
// tested again here.
void ZrMiniMapNodeUI::placeMarkers(uint32_t ownGuild, uint32_t ownTeam) {
  // Hiding first and showing what is found below makes the markers of departed roles vanish
  // without deleting them.
  for (auto& [id, dot] : _mapdots) dot.NodePic->setVisible(false);
  const bool hideMonsters = mapViewMaps()->getHideMonster() > 0;
  mapViewRoles()->forEachRemote([&](const MapViewRole& role) {
    if (!role.canSelect) return;
    // A monster with a boss value of 9 is still drawn, one with 10 is not.
    if (role.kind == MapViewRole::Monster && (hideMonsters || role.boss >= 10)) return;
    // Also the picture for roles of kind Other and for monsters without an icon.
    const std::string* picture = &m_strPic_Monster;
    switch (role.kind) {
      case MapViewRole::Player:
        // Guild goes before team: a member of both gets the guild picture. The kNone tests keep
        // players without a guild or team from matching a player who has none either.
        picture = role.guildId != kNone && role.guildId == ownGuild ? &m_strPic_Guild
                  : role.teamId != kNone && role.teamId == ownTeam  ? &m_strPic_Team
                                                                    : &m_strPic_Player;
        break;
      case MapViewRole::Monster:
        if (!role.icon.empty()) picture = &role.icon;
        break;
      case MapViewRole::Gather:
        picture = &m_strPic_Guild;
        break;
      case MapViewRole::Npc:
        picture = role.icon.empty() ? &m_strPic_Npc : &role.icon;
        break;
      case MapViewRole::Other:
        break;
    }
    // If no marker can be made the role is skipped for this frame and tried again on the next.
    if (CLuaNode* marker = getSprite(role.id, *picture)) {
      marker->setPosition(role.position * _fScaleMap);
      marker->setVisible(true);
    }
  });
}
