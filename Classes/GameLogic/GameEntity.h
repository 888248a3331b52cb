// The base of everything that owns a state machine and receives telegrams:
// a reference-counted engine object.
#pragma once

#include "Base/s_net_cmd.h"
#include "GameLogic/Telegram.h"
#include "platform/engine/base/Ref.h"

class GameEntity : public engine::Ref {
 public:
  // True when the telegram was taken.
  virtual bool HandleMessage(const Telegram& telegram) = 0;
  virtual bool HandleNetCmd(s_net_cmd*) { return false; }
};
