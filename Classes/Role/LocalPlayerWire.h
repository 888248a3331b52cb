// What the local player's messages share: the send on the game connection,
// a map point as the server reads it (x, a height or flag, y), the skill
// message and its flight time.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Base/message_id.h"
#include "Effect/CEffectManager.h"
#include "Proto/LocalPlayerMsg.h"
#include "Socket/c_tcp_client.h"
#include "platform/engine/base/Vec2.h"

namespace localwire {

inline void send(const s_net_cmd& msg) {
  c_tcp_client::getSingleton().send_net_cmd(&msg, NP_NORMAL, false);
}

inline void position(float out[3], const engine::Vec2& p, float height = 0) {
  out[0] = p.x;
  out[1] = height;
  out[2] = p.y;
}

// A skill message from `from` (its height the flag) at `to`; no flight.
inline NET_SIC_skill skillMessage(unsigned mapId, const engine::Vec2& from, uint32_t targetId,
                                  uint32_t skillId, uint32_t serial, const engine::Vec2& to,
                                  float flag = 0) {
  auto msg = net_cmd_of<NET_SIC_skill>("NET_SIC_skill");
  msg.dwMapID = mapId;
  position(msg.vSrcPos, from, flag);
  msg.dwTargetRoleID = targetId;
  msg.dwSkillID = skillId;
  msg.dwSerial = serial;
  position(msg.vDstPos, to);
  return msg;
}

// The projectile's flight in milliseconds, 0 for a skill without one. The
// field holds 16 bits: a longer flight is sent as the longest, never
// wrapped to a negative time.
inline int16_t flightTime(int skillId, bool rider, const engine::Vec2& to,
                          const engine::Vec2& from) {
  CEffectManager* effects = CEffectManager::getInsatance();
  if (effects->getBulletSpeed(skillId, rider) < 1) return 0;
  const int flight = effects->getBulletTimeMove(skillId, rider, to, from);
  return static_cast<int16_t>(std::clamp<int>(flight, 0, std::numeric_limits<int16_t>::max()));
}

}  // namespace localwire
