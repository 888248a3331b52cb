// One state of a state machine. States are shared singletons: they hold no
// data of the entity they drive, so one object serves every entity in it.
#pragma once

#include "GameLogic/Telegram.h"

template <class entity_type>
class State {
 public:
  virtual ~State() = default;
  virtual void Enter(entity_type* owner) = 0;
  virtual void Execute(entity_type* owner, float dt) = 0;
  virtual void Exit(entity_type* owner) = 0;
  // True when the state took the telegram.
  virtual bool OnMessage(entity_type* owner, const Telegram& telegram) = 0;

  float _fStateTime = 0;  // kept for derived states
};
