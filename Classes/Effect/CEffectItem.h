// One effect item, as far as a role that it follows keeps it so far: its
// effect id. Items are not loaded, played or freed yet.
#pragma once

#include <cstdint>

#include "platform/engine/nodes/Node.h"

class CEffectItem : public engine::Node {
 public:
  // Autoreleased.
  static CEffectItem* create(uint32_t effectId);

  uint32_t getEffectID() const { return m_id; }

 private:
  uint32_t m_id = 0;
};
