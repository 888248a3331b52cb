// The rewards' scenario lines: the forms a scenario accepts without an
// inventory, and one that does not read refused at load with its line and
// the forms.
#include <gtest/gtest.h>

#include <string>

#include "testserver/Scenario.h"

namespace {

struct Line {
  const char* text;
  bool reads;
};

// The index of an entry ends at 255, so 256 is refused, and "count" without its number does not
// read. A source of -1 is accepted, but -1 among the seven numbers after the activity's first is
// not. A gift needs its count, even when a time is given.
const Line kLines[] = {
    {"reward entry 3 0 1001001 count 2", true},
    {"reward entry 8 255 1001001", true},
    {"reward entry -1 0 0", true},
    {"reward lists", true},
    {"reward gift 1001004 count 1 time 0", true},
    {"reward gift 1001004 count 1 time 4294967295", true},
    {"reward sign 3", true},
    {"reward activity 2 10 20 30 40 50 60 70", true},
    {"reward code NET_SIC_get_sign_reward 5", true},
    {"reward code NET_SIC_get_server_acitvity_receive 0", true},
    {"reward entry 3 256 1001001", false},
    {"reward entry 3 0", false},
    {"reward entry 3 0 1001001 count", false},
    {"reward gift 1001004 time 0", false},
    {"reward sign", false},
    {"reward activity 2 10 20 30", false},
    {"reward activity 2 10 20 30 40 50 60 -1", false},
    {"reward code NET_SIC_use_item 5", false},
    {"reward lists 2", false},
    {"reward claim 3", false},
    {"reward", false},
};

TEST(RewardScenario, ReadsItsLinesAndRefusesOthersWithTheirForms) {
  for (const Line& l : kLines) {
    const std::string text =
        std::string("role\n  map 10 at 5 5\nstep open\n  on NET_SIC_load_complete\n  ") + l.text +
        "\n";
    testserver::ScenarioError error;
    const auto scenario = testserver::parseScenario(text, error);
    EXPECT_EQ(scenario.has_value(), l.reads) << l.text << ": " << error.message;
    if (!l.reads) {
      EXPECT_EQ(error.line, 5) << l.text;
      EXPECT_NE(error.message.find("reward entry SOURCE INDEX TYPE"), std::string::npos)
          << l.text << ": " << error.message;
    }
  }
}

}  // namespace
