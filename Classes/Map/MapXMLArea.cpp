// The terrain registry.
#include "Map/MapXMLArea.h"

#include <mutex>

MapXMLArea* MapXMLArea::getInstance() {
  static MapXMLArea registry;
  return &registry;
}

ZMPAreaZone* MapXMLArea::getZMPZone(const std::string& name) {
  std::lock_guard<c_safe_map<std::string, std::unique_ptr<ZMPAreaZone>>> lock(_mapZone);
  std::unique_ptr<ZMPAreaZone>& zone = _mapZone[name];
  if (!zone) zone = std::make_unique<ZMPAreaZone>();
  return zone.get();
}
