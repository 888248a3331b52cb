/*
 * Hands telegrams to their receiver's HandleMessage, either inside the sender's own call or later
 * from a sorted vector. DispatchMsg takes the first path or queues; DispatchDelayedMessages
 * empties the queue from the front, and both paths end in Discharge. The queue holds plain
 * pointers, so a receiver and its extraInfo must outlive the wait.
 */
#include "GameLogic/MessageDispatcher.h"

#include <algorithm>
#include <cmath>

#include "GameLogic/GameEntity.h"

bool Telegram::operator==(const Telegram& other) const {
  // Times less than 0.25 apart count as the same: 10.0 and 10.2 match, 10.0 and 10.25 do not. The
  // extra info is not compared.
  return Sender == other.Sender && Receiver == other.Receiver && Msg == other.Msg &&
         std::fabs(DispatchTime - other.DispatchTime) < 0.25;
}

bool Telegram::operator<(const Telegram& other) const {
  return !(*this == other) && DispatchTime < other.DispatchTime;
}

MessageDispatcher* MessageDispatcher::Instance() {
  static MessageDispatcher instance;
  return &instance;
}

void MessageDispatcher::Discharge(const Telegram& telegram) {
  if (telegram.Receiver) telegram.Receiver->HandleMessage(telegram);
}

void MessageDispatcher::DispatchMsg(double delay, GameEntity* sender, GameEntity* receiver,
                                    eMessage msg, void* extraInfo) {
  if (!receiver) return;
  Telegram telegram{sender, receiver, static_cast<uint32_t>(msg), 0, extraInfo};
  if (delay <= 0) {
    Discharge(telegram);
    return;
  }
  telegram.DispatchTime = delay;
  if (std::find(PriorityQ.begin(), PriorityQ.end(), telegram) != PriorityQ.end()) return;
  auto at = std::upper_bound(
      PriorityQ.begin(), PriorityQ.end(), telegram,
      [](const Telegram& a, const Telegram& b) { return a.DispatchTime < b.DispatchTime; });
  PriorityQ.insert(at, telegram);
}

void MessageDispatcher::DispatchDelayedMessages(float now) {
  while (!PriorityQ.empty()) {
    // Copied and erased before delivery, because the handler may call DispatchMsg and change the
    // vector.
    const Telegram telegram = PriorityQ.front();
    if (!(telegram.DispatchTime < now && telegram.DispatchTime > 0)) return;
    PriorityQ.erase(PriorityQ.begin());
    Discharge(telegram);
  }
}
