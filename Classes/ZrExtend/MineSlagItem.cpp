/*
 * Shows a slag heap whose picture follows its clamped count, and puts it among the map's ground
 * items.
 */
#include "ZrExtend/MineSlagItem.h"

#include <algorithm>
#include <cstdio>

#include "GameLogic/ManagerSources.h"

MineSlagItem* MineSlagItem::create(short count) {
  MineSlagItem* heap = engine::create<MineSlagItem>();
  if (heap) heap->setCount(count);
  return heap;
}

void MineSlagItem::setCount(short count) {
  const short shown = std::clamp<short>(count, 1, 5);
  // An unchanged count loads nothing again. A count of 9 is shown as 5, with picture
  // "140100360000005".
  if (shown == _count) return;
  _count = shown;
  char name[32];
  std::snprintf(name, sizeof name, "14010036000000%d", shown);
  loadZPK(name, 0, 0.0f, 0);
}

void MineSlagItem::addToMap(const engine::Vec2& pos) {
  ManagerMap& map = managerMap();
  map.addGroundItem(this);
  setPosition(pos);
  setLocalZOrder(static_cast<int>(map.getZOrderAtPoint(pos)));
}
