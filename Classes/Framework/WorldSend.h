// What the world's files share for the messages they send: a zeroed
// message with its header set, and the send to the game server.
#pragma once

#include "Base/message_id.h"
#include "Socket/c_tcp_client.h"

template <class T>
T worldMessage(const char* name) {
  T msg{};
  msg.id = message_id_crc(name);
  msg.size = sizeof msg;
  return msg;
}

inline void sendToServer(const s_net_cmd& msg, e_network_priority priority) {
  c_tcp_client::getSingleton().send_net_cmd(&msg, priority, false);
}
