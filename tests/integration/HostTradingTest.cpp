// The host's potions, stall, trade and market at the lake, the client in
// its own process per case as the host runs it, against the test server's
// sample world over 127.0.0.1 in both layouts: the potion protection set
// after the first wolf drinks as two bites push the HP below its half;
// the gold ring a wolf dropped is offered by the new-equipment tip; by
// taps on the stall window the stall is stocked, titled, opened, bought
// from by Lin and closed; by taps on the trade windows Lin's trade is
// agreed to, two mana potions and 100 gold offered for his goods, locked
// and confirmed, and the goods change hands; by taps on the market window
// a piece of equipment is put on the market, which is then listed; the
// lake's smith buys everything his shop takes once the question is
// answered, and forges a sword from the first option of his dialogue.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "HostLakeRun.h"

namespace {

constexpr uint32_t kRole = 7001;
constexpr uint32_t kLin = 9001;
constexpr int64_t kHpPotions = 5001;  // Small HP Potion x15
constexpr int64_t kMpPotions = 5002;  // Small MP Potion x5
constexpr int64_t kScrolls = 5008;    // Return Scroll x2
constexpr int64_t kBracer = 5005;     // Wolf Bracer
constexpr int64_t kCopperRing = 5003;
constexpr uint32_t kBronzeSword = 2001001;

// The lake's part of the sample run's plan, as scripts/run gives it.
constexpr const char* kPlan[] = {"10:12,5",     "10:34,6",     "11:monster:8002", "11:potions",
                                 "11:battle:3", "11:newequip", "11:items",        "11:stall",
                                 "11:trade",    "11:market",   "11:shop"};

class HostTrading : public hostrun::HostLakeRun {
 protected:
  void SetUp() override { startWorld("trading", true); }
  void run() { hostrun::HostLakeRun::run({kPlan, kPlan + std::size(kPlan)}, 11); }
};

TEST_P(HostTrading, DrinksKeepsAStallTradesSellsOnTheMarketAndAtTheShopAndForges) {
  android::LogCapture log;
  run();
  if (HasFatalFailure()) return;
  const std::vector<std::string> told = hostrun::hostLines(log);
  // Each group's lines come in this order, other lines between them.
  const std::vector<std::vector<std::string>> inOrder = {
      {"potion protection: slot 0 uses Small HP Potion below 50 % HP", "HP 200/1200 after a hit",
       "Small HP Potion used at HP 200/1200: HP 500/1200 after it",
       "Small HP Potion used at HP 500/1200: HP 800/1200 after it"},
      {"new-equipment tip: offers Gold Ring (rank 4) for slot 9", "bag: putting on Jade Ring"},
      {"stall: setting up", "stall: set up",
       "stall: putting Return Scroll x2 on sale in slot 0 at 30 each",
       "Stall: [put] tapped, Stall.PutChosen", "stall slot 0: Return Scroll x2 at 30",
       "stall: titling it \"Scrolls by the lake\"", "Stall: typed 'Scrolls by the lake' into title",
       "Stall: [open] tapped, Stall.OpenTitled", "stall: open", "stall slot 0: Return Scroll at 30",
       "stall: Lin bought Return Scroll x1 at 30 each, at 12:30:05", "stall: closing",
       "Stall: [close] tapped, Stall.Close", "stall: closed"},
      // A window's closing is told with the frame's other windows.
      {"Stall: [close] tapped, Stall.Close", "Stall closed"},
      {"TradeAsk: [accept] tapped, Trade.Accept", "TradeAsk closed"},
      {"trade: confirming", "Trade closed"},
      {"Consign: [close] tapped, Consign.Close", "Consign closed"},
      {"trade: Lin invites the role; agreeing", "TradeAsk: [accept] tapped, Trade.Accept",
       "trade: the trade window opens with Lin", "trade: offering Small MP Potion x2 and 100 gold",
       "Trade: typed '100' into gold", "Trade: [offer] tapped, Trade.OfferChosen",
       "trade: the role offers Small MP Potion x2 in slot 0", "trade: the role offers 100 gold",
       "trade: Lin offers Red Potion x3 in slot 0", "trade: Lin offers 250 gold",
       "trade: Lin locked", "trade: locking the role's side", "trade: the role locked",
       "trade: confirming", "trade: finished with Lin, code 0"},
      {"market: putting Wolf Bracer up for sale at 500", "Consign: typed '500' into price",
       "Consign: [sell] tapped, Consign.SellChosen",
       "market: listed as the role's own: Wolf Bracer x1 at 500 by the role; asking for the "
       "market",
       "Consign: [market] tapped, Consign.Ask", "market: 2 listings",
       "market 1: Sun Water x3 at 40 by Lin", "market 2: Wolf Bracer x1 at 500 by the role",
       "Consign: [close] tapped, Consign.Close"},
      {"shop: walking up to NPC 8102 老铁匠", "shop: talking to NPC 8102",
       "shop: selling everything it takes: Copper Ring",
       "box: \"Sell everything the shop takes?\", answered with \"确定\"", "box: closed by its OK",
       "shop: sold; gold 1870", "forging: choosing \"Forge a Bronze Sword\" (formula 10011)",
       "forging: made Bronze Sword"},
  };
  for (const auto& group : inOrder) ASSERT_TRUE(hostrun::toldInOrder(told, group));
  // The shore's growth report, as the growth manager summed the
  // warrior's rows of the sample's tables.
  EXPECT_NE(std::find(told.begin(), told.end(),
                      "growth: soul 12, JingHua 30 0 0 0 0; QiHun totals 8 +170, 15 +10; "
                      "strengthening 13 +15"),
            told.end());
  // Above half the HP the protection drinks no more.
  EXPECT_EQ(log.count(" used at HP "), 2u);

  // What the server did and keeps.
  for (const char* line :
       {"used 5001 (1001001)", "HP 500/1200", "HP 800/1200", "stall open: code 0",
        "stall buy by 9001: 1 at 0, 1 left", "trade opened with 9001, who invited",
        "trade finished with 9001: 1 given, 1 taken", "stall close: code 0",
        "shop sale of 1 record: code 0, 100 gold", "forging 10011: code 0"})
    EXPECT_TRUE(served(line)) << line;
  const auto kept = world->kept(kRole);
  ASSERT_TRUE(kept && kept->inventory);
  testserver::Inventory bag = *kept->inventory;
  ASSERT_NE(bag.find(kHpPotions), nullptr);
  EXPECT_EQ(bag.find(kHpPotions)->count, 13);
  ASSERT_NE(bag.find(kMpPotions), nullptr);
  EXPECT_EQ(bag.find(kMpPotions)->count, 3) << "two went to Lin";
  ASSERT_NE(bag.find(kScrolls), nullptr);
  EXPECT_EQ(bag.find(kScrolls)->count, 1);
  EXPECT_EQ(bag.purses.gold, 1620 + 250 - 100 + 100 - 50)
      << "the trade's gold both ways, the ring sold, the sword forged";
  EXPECT_EQ(bag.find(kCopperRing), nullptr);
  const auto swords = std::count_if(
      bag.containers[testserver::kBag].begin(), bag.containers[testserver::kBag].end(),
      [](const auto& slot) { return slot.second.typeId == kBronzeSword; });
  EXPECT_EQ(swords, 1) << "the forged one";
  EXPECT_FALSE(kept->stalls.own.started);
  EXPECT_EQ(kept->trade.partner, 0u);
  // The bracer left the bag for the market, beside Lin's goods.
  ASSERT_EQ(kept->consign.goods.size(), 2u);
  EXPECT_EQ(kept->consign.goods[0].seller, kLin);
  EXPECT_EQ(kept->consign.goods[1].seller, kRole);
  EXPECT_EQ(kept->consign.goods[1].price, 500);
  const testserver::ItemRecord* bracer = bag.find(kBracer);
  EXPECT_TRUE(bracer == nullptr || bracer->container != testserver::kBag);
}

INSTANTIATE_TEST_SUITE_P(Layouts, HostTrading, ::testing::ValuesIn(hostrun::kLayouts),
                         hostrun::layoutName);

}  // namespace
