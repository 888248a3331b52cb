// The map manager as the map views of the widget library read it
// (ZrExtend/MapViewSources.h); registered by the manager's init.
#pragma once

#include "ZrExtend/MapViewSources.h"

class MapViewSource : public MapViewMaps {
 public:
  bool isChangeMaping() const override;
  unsigned currentMapId() const override;
  std::string getMapName(unsigned id) const override;
  std::string GetMimiMapFileName(unsigned id) const override;
  std::string getMapCopyName(unsigned id) const override;
  std::optional<MapViewBox> GetMapBoxSize(const std::string& terrain) const override;
  engine::Vec2 getMapForTitle(const CCMapPoint& tile) const override;
  CCMapPoint getTitleForMap(const engine::Vec2& point) const override;
  int getHideMonster() const override;
  bool isBlock(const CCMapPoint& tile) const override;
  std::vector<MapViewUnit> miniMapIcons() const override;
  std::vector<engine::Vec2> npcPlaces() const override;
  std::vector<engine::Rect> triggerRects() const override;
  std::vector<MapViewArea> areas() const override;
};
