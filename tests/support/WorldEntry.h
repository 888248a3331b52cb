// How the world tests enter the game over real sockets: the plain proof at
// the login server, the join with the proof's code at the game server, and
// the role's choice. What comes after the choice (the initial states asked
// for, the load report) differs from test to test and stays with each.
// Nothing here asserts: a step that fails gives null.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "support/ExpectedBytes.h"
#include "support/SaltedDigest.h"
#include "support/ServerLink.h"
#include "testserver/GameServers.h"

namespace testnet {

struct Entrant {
  std::string user;
  std::string password;
  uint32_t account = 0;
  uint32_t role = 0;
};

namespace detail {

// Counts one answer of the client's while it is registered.
struct AnswerSeen {
  std::optional<Bytes> last;
  size_t count = 0;
  unsigned int on(s_net_cmd* cmd) {
    last = bytesOf(cmd);
    ++count;
    return 0;
  }
};

inline void sendBytes(c_tcp_client& client, const Bytes& msg) {
  client.send_net_cmd(reinterpret_cast<const s_net_cmd*>(msg.data()), NP_NORMAL, false);
}

}  // namespace detail

// The game server's side of the connection once the login's proof was
// answered, the join answered and the role chosen.
inline std::shared_ptr<testserver::Connection> enterRole(ServerLink& link,
                                                         testserver::GameServers& servers,
                                                         const Entrant& who) {
  c_tcp_client& client = link.client();
  detail::AnswerSeen proof;
  detail::AnswerSeen joined;
  client.register_net_cmd("NET_L2C_proof_result", &proof, &detail::AnswerSeen::on);
  client.register_net_cmd("NET_SIS_join_game", &joined, &detail::AnswerSeen::on);
  std::shared_ptr<testserver::Connection> game;
  if (link.connect(servers.login())) {
    detail::sendBytes(client, plainProof(who.user, who.password));
    if (link.pumpUntil([&] { return proof.count > 0; })) {
      const uint32_t code = u32At(*proof.last, 20);
      game = link.connect(servers.game());
      if (game) {
        detail::sendBytes(client,
                          Expected("NET_SIC_join_game").u32(who.account).u32(code).u8(2).done());
        if (link.pumpUntil([&] { return joined.count > 0; }))
          detail::sendBytes(client, Expected("NET_SIC_select_role").u32(who.role).u32(0).done());
        else
          game = nullptr;
      }
    }
  }
  client.unregister_net_cmd("NET_L2C_proof_result", &proof, &detail::AnswerSeen::on);
  client.unregister_net_cmd("NET_SIS_join_game", &joined, &detail::AnswerSeen::on);
  return game;
}

}  // namespace testnet
