// The amount a money label shows, attached to the label as its user object
// so that the money updates can add to it.
#pragma once

#include <cstdint>

#include "platform/engine/base/Ref.h"

class BindValue : public engine::Ref {
 public:
  static BindValue* create(int64_t value) { return engine::create<BindValue>(value); }
  bool init(int64_t initial) {
    value = initial;
    return true;
  }

  int64_t value = 0;
};
