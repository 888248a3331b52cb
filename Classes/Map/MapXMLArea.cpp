// The terrain registry.
#include "Map/MapXMLArea.h"

#include <mutex>

// Never destroyed: the decode threads may still read a zone while the
// process's static objects go at exit.
MapXMLArea* MapXMLArea::getInstance() {
  static MapXMLArea* registry = new MapXMLArea;
  return registry;
}

ZMPAreaZone* MapXMLArea::getZMPZone(const std::string& name) {
  std::lock_guard<c_safe_map<std::string, std::unique_ptr<ZMPAreaZone>>> lock(_mapZone);
  std::unique_ptr<ZMPAreaZone>& zone = _mapZone[name];
  if (!zone) zone = std::make_unique<ZMPAreaZone>();
  return zone.get();
}
