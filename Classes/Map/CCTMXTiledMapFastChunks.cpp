// The map node's background, on the main thread: the build that shows a
// loaded map, and the chunks kept in use under the view. The set is chosen
// again only when the view's tile changes, and then only touched when the
// first chunk or the counts change; nodes that stay in use are left alone,
// and freed nodes wait on the free list until their last stage has ended.
#include <algorithm>
#include <climits>
#include <cmath>

#include "Map/CCTMXTiledMapFast.h"
#include "Map/CZMPNode.h"
#include "platform/engine/director/Director.h"

namespace {

// Chunk keys hold columns and rows below 10000, so no span goes past them.
constexpr double kMaxChunk = 9999;

int truncated(double value) {
  if (!(value > INT_MIN)) return INT_MIN;
  return static_cast<int>(std::min(value, static_cast<double>(INT_MAX)));
}

}  // namespace

CCTMXTiledMapFast::ChunkSpan CCTMXTiledMapFast::chunkSpan(float centre, float view, int tile,
                                                          float chunk) {
  const double nearEdge = std::max(static_cast<double>(centre) - view / 2.0, 0.0);
  const double margin = std::max(nearEdge - tile, 0.0);
  const double first = std::clamp(std::floor(margin / chunk), 0.0, kMaxChunk);
  const double count = std::clamp(std::ceil((nearEdge + view + tile - first * chunk) / chunk), 1.0,
                                  kMaxChunk + 1 - first);
  return {static_cast<int>(first), static_cast<int>(count)};
}

void CCTMXTiledMapFast::buildWithZMPMapInfo(float) {
  setContentSize(
      engine::Size(m_tMapSize.width * m_tTileSize.width, m_tMapSize.height * m_tTileSize.height));
  resetChunks();
  if (!_strMapCopy.empty() && _pNode) _pNode->setVisible(true);
}

void CCTMXTiledMapFast::releaseChunks() {
  for (auto& [key, node] : _mapZMPNode) node->freeNode();
  for (CZMPNode* node : _vecZMPNode) node->release();
  _vecZMPNode.clear();
  _vecZMPNodeFree.clear();
  _mapZMPNode.clear();
  _mapZMPNodeSwitch.clear();
}

void CCTMXTiledMapFast::resetChunks() {
  releaseChunks();
  const engine::Size& content = getContentSize();
  _mpSizeNode = CCMapPoint(
      truncated((content.width + static_cast<int>(_mapSizeNode.width) - 1) / _mapSizeNode.width),
      truncated((content.height + static_cast<int>(_mapSizeNode.height) - 1) /
                _mapSizeNode.height));
}

void CCTMXTiledMapFast::setLocalPostion(const engine::Vec2& centre) {
  if (_nLoadStatus.load() == 99) {
    buildWithZMPMapInfo(0);
    _nLoadStatus = 100;
  }
  if (_nLoadStatus.load() != 100) return;
  const CCMapPoint tile(truncated(static_cast<double>(centre.x) / m_szTitleTMXSize._X),
                        truncated(static_cast<double>(centre.y) / m_szTitleTMXSize._Y));
  if (tile == _mpPosLocal) return;
  _mpPosLocal = tile;
  const engine::Size view = engine::Director::getInstance()->getVisibleSize();
  const ChunkSpan columns =
      chunkSpan(centre.x, view.width, m_szTitleTMXSize._X, _mapSizeNode.width);
  const ChunkSpan rows = chunkSpan(centre.y, view.height, m_szTitleTMXSize._Y, _mapSizeNode.height);
  const CCMapPoint first(columns.first, rows.first);
  const CCMapPoint counts(columns.count, rows.count);
  if (first == _mpPos && counts == _mpSize) return;
  _mpPos = first;
  _mpSize = counts;
  selectChunks(first, counts);
}

// Only chunks of the map's own grid: one past its edge has no picture to
// download.
void CCTMXTiledMapFast::selectChunks(const CCMapPoint& first, const CCMapPoint& counts) {
  _mapZMPNodeSwitch = _mapZMPNode;
  _mapZMPNode.clear();
  const int rows = std::min(first._Y + counts._Y, _mpSizeNode._Y);
  const int columns = std::min(first._X + counts._X, _mpSizeNode._X);
  for (int row = first._Y; row < rows; ++row) {
    for (int col = first._X; col < columns; ++col) {
      const int key = getMapID(col, row);
      auto kept = _mapZMPNodeSwitch.find(key);
      if (kept != _mapZMPNodeSwitch.end()) {
        _mapZMPNode[key] = kept->second;
        _mapZMPNodeSwitch.erase(kept);
        continue;
      }
      CZMPNode* node = getZMPFree();
      _mapZMPNode[key] = node;
      node->loadZMP(col, row, 0, this);
      node->setPosition(static_cast<float>(col) * _mapSizeNode.width,
                        static_cast<float>(row) * _mapSizeNode.height);
      if (node->getParent()) node->removeFromParent();
      addChild(node);
    }
  }
  for (auto& [key, node] : _mapZMPNodeSwitch) addZMPFree(node);
  _mapZMPNodeSwitch.clear();
}

CZMPNode* CCTMXTiledMapFast::getZMPFree() {
  auto free = std::find_if(_vecZMPNodeFree.begin(), _vecZMPNodeFree.end(),
                           [](const CZMPNode* node) { return node->isFree(); });
  if (free != _vecZMPNodeFree.end()) {
    CZMPNode* node = *free;
    _vecZMPNodeFree.erase(free);
    return node;
  }
  auto* node = new CZMPNode();
  _vecZMPNode.push_back(node);
  return node;
}

void CCTMXTiledMapFast::addZMPFree(CZMPNode* node) {
  node->freeNode();
  _vecZMPNodeFree.push_back(node);
}

void CCTMXTiledMapFast::LeaveMap() {
  _mpPosLocal = _mpPos = _mpSize = CCMapPoint(-100, -100);
  for (auto& [key, node] : _mapZMPNode) addZMPFree(node);
  _mapZMPNode.clear();
  _mapZMPNodeSwitch.clear();
}
