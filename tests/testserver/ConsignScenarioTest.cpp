// The market's scenario lines: the forms a scenario accepts, and one that
// does not read refused at load with its line and the forms. Like every
// trading line they stand with the role block's inventory.
#include <gtest/gtest.h>

#include <string>

#include "testserver/Scenario.h"

namespace {

// Feeds a table of market lines to testserver::parseScenario and checks that acceptance matches
// the flag stored beside the text. Each row becomes the last line of a small fixed scenario whose
// role block has a bag, so a refusal comes from the line itself and not from a lacking inventory.
// A refused row must also report the right line number and quote the goods form.
struct Line {
  const char* text;
  bool reads;
};

// The price 4294967295 is the largest unsigned 32-bit value and must still read. Zero is judged by
// its place: "auction total 0" loads, while a serial, a type or a count of 0 does not.
const Line kLines[] = {
    {"consign goods 7001 1001001 price 50", true},
    {"consign goods 7001 1001001 price 50 count 3 seller 9001 pay 1 time 86400", true},
    {"consign goods 7002 2001001 price 4294967295 seller role equip", true},
    {"consign price 7001 price 60 seller role pay 2 time 5", true},
    {"consign error 3 11", true},
    {"consign auction total 40 count 5 item 7101 1001001 price 90 equip 7102 2001001", true},
    {"consign auction total 0", true},
    {"consign auctionerror 2 4", true},
    {"consign goods 0 1001001 price 50", false},
    {"consign goods 7001 0 price 50", false},
    {"consign goods 7001 1001001", false},
    {"consign goods 7001 1001001 price 50 count 0", false},
    {"consign goods 7001 1001001 price 50 colour red", false},
    {"consign price 7001 price 60 equip", false},
    {"consign error 3", false},
    {"consign auction count 5", false},
    {"consign auction total 4 item 7101", false},
    {"consign sell 7001", false},
};

TEST(ConsignScenario, ReadsItsLinesAndRefusesOthersWithTheirForms) {
  for (const Line& l : kLines) {
    const std::string text = std::string(
                                 "role\n  map 10 at 5 5\n  bag 10 storage 0\nstep open\n  on "
                                 "NET_SIC_load_complete\n  ") +
                             l.text + "\n";
    testserver::ScenarioError error;
    const auto scenario = testserver::parseScenario(text, error);
    EXPECT_EQ(scenario.has_value(), l.reads) << l.text << ": " << error.message;
    if (!l.reads) {
      EXPECT_EQ(error.line, 6) << l.text;
      EXPECT_NE(error.message.find("consign goods SERIAL TYPE price P"), std::string::npos)
          << l.text << ": " << error.message;
    }
  }
}

}  // namespace
