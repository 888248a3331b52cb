// The rewards' handlers with arbitrary bodies, through a real connection
// to the project's test server. The first byte of the input picks the
// message name, the rest is its body. Nothing may be read past a message,
// and no source or index outside the lists may be written. The handlers
// stay bound, as they do for the process; the lists, the gift and its
// countdown are put back to their start for each input, and every face
// above the manager records.
#include <algorithm>
#include <cstring>

#include "FreshStart.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/RewardMgr.h"
#include "support/ItemCatalogue.h"
#include "support/ManagerFaces.h"
#include "support/RewardMessages.h"

namespace {

constexpr size_t kKinds = sizeof testrewards::kMessages / sizeof testrewards::kMessages[0];
constexpr uint32_t kPotion = 1001001;

void restart(RewardMgr& rewards) {
  rewards._giftID = 0;
  rewards._num = 0;
  rewards._lastTime = RewardMgr::kNoGiftTime;
  rewards._onlineAnim = true;
  std::memset(rewards._rewardData, 0, sizeof rewards._rewardData);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testnet::ServerLink& server = fuzz::serverLink();
  if (size == 0) return 0;
  static testfaces::RecordedFaces faces;
  static bool once = [] {
    ItemTypeData row;
    row._typeid = static_cast<int>(kPotion);
    row.KeyName = std::to_string(kPotion);
    row.type = PIT_YaoPin;
    row.name = "item";
    testitems::addItemType(row);
    return true;
  }();
  (void)once;
  faces.clear();
  faces.localId = 1;
  faces.registerAll();
  RewardMgr& rewards = *RewardMgr::getInstance();
  restart(rewards);

  const fuzz::Bytes body(data + 1, data + size);
  FUZZ_CHECK(server.deliver(
      {testserver::message(message_id_crc(testrewards::kMessages[data[0] % kKinds]), body)}));
  // What the lists hold was written inside them; the queries answer.
  for (int s = RF_CHONGZHI; s < RF_NUM; ++s)
    FUZZ_CHECK(rewards.getRewardCount(static_cast<E_REWARDFROM>(s)) <= kRewardEntries);
  rewards.update(1.0f / 60);
  (void)rewards.hasOnlineReward();

  testfaces::RecordedFaces::unregisterAll();
  fuzz::quietLog().endInput();
  return 0;
}
