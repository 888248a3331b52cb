// The process-wide registry of terrain data by map copy name. A zone is
// made empty on first request and never moves or goes away until the
// process ends, so map nodes and loader jobs keep plain pointers to it.
#pragma once

#include <memory>
#include <string>

#include "Base/c_safe_map.h"
#include "Map/ZMPAreaZone.h"

class MapXMLArea {
 public:
  static MapXMLArea* getInstance();

  // The terrain's zone, made empty when it is missing. Safe from any thread.
  ZMPAreaZone* getZMPZone(const std::string& name);

  MapXMLArea(const MapXMLArea&) = delete;
  MapXMLArea& operator=(const MapXMLArea&) = delete;

 private:
  MapXMLArea() = default;
  ~MapXMLArea() = default;

  c_safe_map<std::string, std::unique_ptr<ZMPAreaZone>> _mapZone;
};
