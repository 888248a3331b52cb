// The host's mall on the field, the client in its own process per case as
// the host runs it, against the test server's sample world over 127.0.0.1
// in both layouts: the mall's script loaded and its window opened, each
// sheet's tab tapped and its goods on the shelf told with their prices
// around the time the login gave, and two potions bought by the count
// typed and their row's "Buy" at the sale's price, reaching the bag and
// the purse; then the window closed by its "Close".
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "HostLakeRun.h"

namespace {

constexpr uint32_t kRole = 7001;
constexpr uint32_t kSmallHp = 1001001;

class HostMall : public hostrun::HostLakeRun {
 protected:
  void SetUp() override { startWorld("mall", false); }
  void run() { hostrun::HostLakeRun::run({"10:mall"}, 0); }
};

TEST_P(HostMall, ListsEachSheetAndBuysTwoPotionsOnSale) {
  android::LogCapture log;
  run();
  if (HasFatalFailure()) return;
  const std::vector<std::string> told = hostrun::hostLines(log);
  const std::vector<std::string> inOrder = {
      "mall: opening the mall",
      "Mall: [sheet0] tapped, Mall.Tab0",
      "mall sheet 0: Small HP Potion at 10 gold, 8 on sale; Small MP Potion at 12 gold",
      "Mall: [sheet1] tapped, Mall.Tab1",
      "mall sheet 1: Return Scroll at 5 yuanbao",
      "mall sheet 2: Jade Ring at 200 yuanbao",
      "mall sheet 3: Sun Water at 20 honour",
      "mall sheet 4: nothing on the shelf",
      "Mall: [sheet5] tapped, Mall.Tab5",
      "mall sheet 5: Wolf Bracer at 50 gold",
      "mall: buying 2 of Small HP Potion at 10 gold, 8 on sale",
      "Mall: [sheet0] tapped, Mall.Tab0",
      "Mall: typed '2' into count",
      "Mall: [buy1] tapped, Mall.Buy1",
      "mall: the purchase's result: 0",
      "Mall: [close] tapped, Mall.Close",
  };
  ASSERT_TRUE(hostrun::toldInOrder(told, inOrder));
  EXPECT_TRUE(hostrun::toldInOrder(told, {"Mall: [close] tapped, Mall.Close", "Mall closed"}));
  EXPECT_NE(std::find(told.begin(), told.end(), "chat: You got Small HP Potion*2"), told.end());
  EXPECT_NE(std::find(told.begin(), told.end(), "gold 1484"), told.end());

  const auto kept = world->kept(kRole);
  ASSERT_TRUE(kept && kept->inventory);
  EXPECT_EQ(kept->inventory->purses.gold, 1500 - 16);
  int bought = 0;
  for (const auto& [slot, item] : kept->inventory->containers.at(testserver::kBag))
    if (item.typeId == kSmallHp && item.count == 2) ++bought;
  EXPECT_EQ(bought, 1) << "a new stack of two in the bag";
}

INSTANTIATE_TEST_SUITE_P(Layouts, HostMall, ::testing::ValuesIn(hostrun::kLayouts),
                         hostrun::layoutName);

}  // namespace
