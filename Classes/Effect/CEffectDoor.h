// A door standing on one map tile, as far as the map manager uses it so
// far: made, given its four animations by name, placed on its tile, reset
// to closed, asked whether it stands open, and told the local player's
// tile whenever that changes. The animations and the closing by distance
// are not built yet: a door notes its loads and its updates and keeps the
// state it is given.
#pragma once

#include <string>

#include "Base/CCMapPoint.h"
#include "platform/engine/nodes/Node.h"

class CEffectDoor : public engine::Node {
 public:
  enum emDoorStatus { DS_CLOSED = 0, DS_OPENED = 1, DS_OPEN = 2, DS_CLOSE = 3 };

  // Each does nothing for an empty name.
  void loadOpen(const std::string& name);
  void loadClose(const std::string& name);
  void loadOpened(const std::string& name);
  void loadClosed(const std::string& name);
  void setMapPos(int x, int y) { _pos = CCMapPoint(x, y); }
  const CCMapPoint& getMapPos() const { return _pos; }
  bool isOpen() const { return _nStatus == DS_OPENED; }
  void reset() { _nStatus = DS_CLOSED; }
  void updateLocal(const CCMapPoint& tile);

  CCMapPoint _pos;
  emDoorStatus _nStatus = DS_CLOSED;
};
