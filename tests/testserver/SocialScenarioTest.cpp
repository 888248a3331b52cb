// The friends', card and master-and-apprentice scenario lines: the forms
// a scenario accepts without an inventory, and one that does not read
// refused at load with its line and the forms.
#include <gtest/gtest.h>

#include <string>

#include "testserver/Scenario.h"

namespace {

// Runs a table of single scenario lines through testserver::parseScenario and checks which ones
// load. A row's text is set into a small, otherwise fixed scenario, so the verdict turns on that
// one line. Accepted rows need only yield a scenario; refused rows must also report where the line
// stood and list the social forms. Nothing is executed, so the IDs need no matching players.
struct Line {
  const char* text;
  bool reads;
};

// Near pairs pin the edges of a form: "card 5 Lake" reads with or without trailing words, but
// "Lakeside" does not; flowers takes 1 and 99 but not 4; reply takes 7 but not 0. 4294967295, the
// largest unsigned 32-bit value, is refused as an ID.
const Line kLines[] = {
    {"social friend 9001 online", true},
    {"social friend 9002 offline", true},
    {"social foe 9005 offline", true},
    {"social black 9004", true},
    {"social lists", true},
    {"social answer 9003 accept", true},
    {"social answer 9003 refuse", true},
    {"social ask 9003", true},
    {"social login 9002", true},
    {"social logout 9002", true},
    {"social place 9002 10 20 11", true},
    {"social place 9002 refuse", true},
    {"social flowers 9001 1", true},
    {"social flowers 9001 99", true},
    {"social practice 9001 accept", true},
    {"social propose 9001 refuse", true},
    {"social card 5 Lake Hunts at dusk", true},
    {"social card 5 Lake", true},
    {"social mentor 9001 master", true},
    {"social mentor 9002 brother", true},
    {"social mentor 9003 apprentice", true},
    {"social mentors", true},
    {"social apply 9005", true},
    {"social invite 9001", true},
    {"social reply 9001 accept", true},
    {"social reply 9004 7", true},
    {"social break 9001", true},
    {"social graduate 9003", true},
    {"social teach 9001 500", true},
    {"social friend 9001", false},
    {"social card 5", false},
    {"social card 300 Lake", false},
    {"social card 5 Lakeside", false},
    {"social mentor 9001", false},
    {"social mentor 9001 teacher", false},
    {"social mentors 9001", false},
    {"social apply", false},
    {"social invite 9001 9002", false},
    {"social reply 9001 0", false},
    {"social reply 9001 refuse", false},
    {"social break 4294967295", false},
    {"social teach 9001", false},
    {"social teach 9001 0", false},
    {"social friend 9001 away", false},
    {"social friend 4294967295 online", false},
    {"social black", false},
    {"social lists 2", false},
    {"social answer 9003 silent", false},
    {"social place 9002 10 -1 11", false},
    {"social place 9002 10 20", false},
    {"social flowers 9001 4", false},
    {"social marry 9001", false},
    {"social", false},
};

TEST(SocialScenario, ReadsItsLinesAndRefusesOthersWithTheirForms) {
  for (const Line& l : kLines) {
    const std::string text =
        std::string("role\n  map 10 at 5 5\nstep open\n  on NET_SIC_load_complete\n  ") + l.text +
        "\n";
    // Fresh for each row, so a refusal cannot pass on a message left by an earlier one.
    testserver::ScenarioError error;
    const auto scenario = testserver::parseScenario(text, error);
    EXPECT_EQ(scenario.has_value(), l.reads) << l.text << ": " << error.message;
    if (!l.reads) {
      EXPECT_EQ(error.line, 5) << l.text;
      // The friend form is expected whatever verb failed, even for a bare "social".
      EXPECT_NE(error.message.find("social friend|foe ID online|offline"), std::string::npos)
          << l.text << ": " << error.message;
    }
  }
}

}  // namespace
