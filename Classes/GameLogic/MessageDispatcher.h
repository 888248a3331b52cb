// Delivers telegrams to entities: at once when the delay is 0 or less (what
// every sender asks for), otherwise when DispatchDelayedMessages passes the
// due time. A delay is an absolute time on the caller's clock. The queue is
// kept in due order; a telegram equal to a queued one is dropped, any other
// is kept, after those due at the same time. Main thread only.
#pragma once

#include <cstddef>
#include <vector>

#include "GameLogic/Telegram.h"

class MessageDispatcher {
 public:
  static MessageDispatcher* Instance();

  void DispatchMsg(double delay, GameEntity* sender, GameEntity* receiver, eMessage msg,
                   void* extraInfo);
  // Delivers, in order, the queued telegrams due before `now`; a telegram
  // not due yet stops the delivery.
  void DispatchDelayedMessages(float now);
  void Discharge(const Telegram& telegram);

  size_t queued() const { return PriorityQ.size(); }

  MessageDispatcher(const MessageDispatcher&) = delete;
  MessageDispatcher& operator=(const MessageDispatcher&) = delete;

 private:
  MessageDispatcher() = default;

  std::vector<Telegram> PriorityQ;
};
