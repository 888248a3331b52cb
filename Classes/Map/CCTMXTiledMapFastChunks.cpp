// The map node's background: the build that shows a loaded map, on the
// main thread.
#include "Map/CCTMXTiledMapFast.h"

void CCTMXTiledMapFast::buildWithZMPMapInfo(float) {
  setContentSize(
      engine::Size(m_tMapSize.width * m_tTileSize.width, m_tMapSize.height * m_tTileSize.height));
  if (!_strMapCopy.empty() && _pNode) _pNode->setVisible(true);
}

void CCTMXTiledMapFast::setLocalPostion(const engine::Vec2&) {
  if (_nLoadStatus.load() == 99) {
    buildWithZMPMapInfo(0);
    _nLoadStatus = 100;
  }
}
