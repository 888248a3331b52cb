// What the local player's messages share: the send on the game connection
// and a map point as the server reads it (x, a height or flag, y).
#pragma once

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

}  // namespace localwire
