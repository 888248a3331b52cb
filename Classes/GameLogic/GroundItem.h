// An item lying on the map, as far as the roles' held drops place it: it
// keeps what it is given and where it was placed; it shows no picture yet.
#pragma once

#include <cstdint>

#include "platform/engine/base/Vec2.h"

class GroundItem {
 public:
  void init(uint32_t typeId) { _typeId = typeId; }
  void addToMap(const engine::Vec2& point, bool create) {
    _pos = point;
    _bCreate = create;
    _bOnMap = true;
  }

  const engine::Vec2& getPosition() const { return _pos; }

  int64_t _nSerialID = 0;
  int32_t _num = 0;
  int8_t _byQuality = 0;
  uint32_t _ownerId = 0;
  uint32_t _teamId = 0;
  uint32_t _typeId = 0;
  engine::Vec2 _pos;
  bool _bCreate = false;
  bool _bOnMap = false;
};
