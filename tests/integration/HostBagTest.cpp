// The sample's bag window as the host meets it on the field, the client in
// its own process per case against the test server's sample world over
// 127.0.0.1 in both layouts: Script/Bag.lua's windows show the bag, a tap
// on the second tab shows the storage window, a tap on the best ring's box
// shows its tip, whose "Equip" puts it on; "Sort" sorts the bag, and the
// smallest potion stack's tip's "Drop" drops it; then the windows close. Each tap goes through the
// touch input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostLakeRun.h"
#include "platform/android/Log.h"

namespace {

class HostBag : public hostrun::HostLakeRun {};

TEST_P(HostBag, TheBagWindowsTapsShowTheStorageTabWearTheRingSortAndDropAPotion) {
  ASSERT_NO_FATAL_FAILURE(startWorld("bag", false));
  android::LogCapture log;
  run({"10:bag"}, 10);
  if (HasFatalFailure()) return;
  const std::vector<std::string> lines = hostrun::hostLines(log);
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  ASSERT_TRUE(hostrun::toldInOrder(
      lines, {"bag window: bag 8/40, gold 1500", "bag window: tab 2 'Storage' selected",
              "Bag: box 3 tapped, Jade Ring", "ItemTip shows 'Jade Ring, level 0, unbound'",
              "ItemTip: [equip] tapped, BagTip.Use", "Equip: box 9 shows Jade Ring",
              "Bag: [sort] tapped, Bag.Sort", "ItemTip: [drop] tapped, BagTip.Drop",
              "bag window: dropped, no longer in the bag", "bag window closed"}))
      << all;
  EXPECT_EQ(log.count("the tap did not reach"), 0u);
  EXPECT_EQ(servedCount(" NET_SIC_equip"), 1u);
  EXPECT_EQ(servedCount(" NET_SIC_stack_item"), 1u);
  EXPECT_EQ(servedCount(" NET_SIC_role_putdown_item"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, HostBag, ::testing::ValuesIn(hostrun::kLayouts),
                         hostrun::layoutName);

}  // namespace
