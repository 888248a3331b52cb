// The NPCs' script lines: the forms a scenario accepts without an
// inventory, and the ones refused at load with their line and the form.
#include <gtest/gtest.h>

#include <string>

#include "testserver/Scenario.h"

namespace {

struct Line {
  std::string text;
  bool reads;
};

const Line kLines[] = {
    {"npctalk 8101 NpcTalk NpcTalk.Open open Welcome to the field", true},
    {"npctalk 4101 Task Task.OnTalk -", true},
    {"npctalk 8101 " + std::string(127, 'f') + " F R", true},
    {"npctalk 8101 " + std::string(128, 'f') + " F R", false},
    {"npctalk 8101 NpcTalk NpcTalk.Open", false},
    {"npctalk 0 NpcTalk NpcTalk.Open open", false},
    {"npctalk -1 NpcTalk NpcTalk.Open open", false},
    {"npctalk", false},
};

TEST(NpcTalkScenario, ReadsItsLinesAndRefusesOthersWithTheirForm) {
  for (const Line& l : kLines) {
    const std::string text =
        "role\n  map 10 at 5 5\nstep open\n  on NET_SIC_load_complete\n  " + l.text + "\n";
    testserver::ScenarioError error;
    const auto scenario = testserver::parseScenario(text, error);
    EXPECT_EQ(scenario.has_value(), l.reads) << l.text << ": " << error.message;
    if (!l.reads) {
      EXPECT_EQ(error.line, 5) << l.text;
      EXPECT_NE(error.message.find("npctalk NPC FILE FUNCTION REMARK"), std::string::npos)
          << l.text << ": " << error.message;
    }
  }
}

}  // namespace
