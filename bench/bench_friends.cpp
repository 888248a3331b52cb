// The friends' state update as the server sends it: one
// "NET_SIS_update_friend_state" of 100 entries applied to a list of 100
// friends through the social manager's own handler (the checked view, then
// each entry matched against every friend record). Beside it, in the same
// run, the same entries decoded alone through the checked view.
// "handler_over_decode" is the handler's time over the decoding's; items
// per second counts the messages applied.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Base/message_id.h"
#include "Beside.h"
#include "Proto/SocialMsg.h"
#include "Social/SocialMgr.h"
#include "Socket/net_view.h"
#include "support/ManagerFaces.h"

namespace {

constexpr int kFriends = 100;
constexpr uint32_t kFirst = 9000;

std::vector<uint8_t> stateMessage(int round) {
  std::vector<uint8_t> msg(12 + 12 * kFriends);
  s_net_cmd head{};
  head.id = message_id_crc("NET_SIS_update_friend_state");
  head.size = static_cast<uint32_t>(msg.size());
  std::memcpy(msg.data(), &head, sizeof head);
  const int32_t count = kFriends;
  std::memcpy(msg.data() + 8, &count, 4);
  for (int i = 0; i < kFriends; ++i) {
    const tagFriUpdate e{kFirst + static_cast<uint32_t>(kFriends - 1 - i), (i + round) % 2,
                         30 + round % 7};
    std::memcpy(msg.data() + 12 + 12 * i, &e, sizeof e);
  }
  return msg;
}

void BM_FriendStates(benchmark::State& state) {
  testfaces::RecordedFaces faces;
  faces.registerAll();
  SocialMgr* social = SocialMgr::getInstance();
  social->m_friend_vector.clear();
  for (int i = 0; i < kFriends; ++i) {
    tagFriendInfo_& f = social->m_friend_vector.emplace_back();
    f.uFriendID = kFirst + static_cast<uint32_t>(i);
  }
  std::vector<uint8_t> messages[2] = {stateMessage(0), stateMessage(1)};
  int round = 0;
  bench::runBeside(
      state, "handler_over_decode",
      [&] {
        const int r = round & 1;
        social->onServerUpdateFriendState(reinterpret_cast<s_net_cmd*>(messages[r].data()));
        ++round;
        return social->m_friend_vector.back().nLevel == 30 + r;
      },
      [&] {
        auto* cmd = reinterpret_cast<const s_net_cmd*>(messages[1 - (round & 1)].data());
        const auto list =
            net_view_tail(cmd, "NET_SIS_update_friend_state", &NET_SIS_update_friend_state::n_num,
                          &NET_SIS_update_friend_state::FriUpdate);
        int64_t sum = 0;
        for (const tagFriUpdate e : list) sum += e.dw_role_id + e.bOnline + e.nLevel;
        benchmark::DoNotOptimize(sum);
        return list.size() == kFriends;
      });
  state.SetItemsProcessed(state.iterations());
  social->m_friend_vector.clear();
  testfaces::RecordedFaces::unregisterAll();
}

BENCHMARK(BM_FriendStates)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
