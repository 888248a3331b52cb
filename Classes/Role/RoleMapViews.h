// The role manager as the map views of the widget library read it
// (ZrExtend/MapViewSources.h); registered by the manager's init.
#pragma once

#include "ZrExtend/MapViewSources.h"

class RoleMapViews : public MapViewRoles {
 public:
  std::optional<MapViewPlayer> localPlayer() const override;
  void forEachRemote(const std::function<void(const MapViewRole&)>& visit) const override;
  std::vector<CCMapPoint> autoRunPath() const override;
  void runToPoint(const engine::Vec2& point) override;
};

RoleMapViews& roleMapViews();
