// What the world's files share for the messages they send: the send to
// the game server (a message starts as net_cmd_of<T>(name)).
#pragma once

#include "Base/message_id.h"
#include "Socket/c_tcp_client.h"

inline void sendToServer(const s_net_cmd& msg, e_network_priority priority) {
  c_tcp_client::getSingleton().send_net_cmd(&msg, priority, false);
}
