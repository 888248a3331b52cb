// The mailbox's scenario lines: the forms a scenario accepts without an
// inventory, and one that does not read refused at load with its line and
// the forms.
#include <gtest/gtest.h>

#include <string>

#include "testserver/Scenario.h"

namespace {

// Parses each mail line of the table inside the same small scenario and compares the outcome with
// the row's flag. A refused line must also be reported at its own line number, with the form of
// "mail new" in the message, whichever mail line was at fault.
struct Line {
  const char* text;
  bool reads;
};

// The title limit is tried from both sides: 19 characters read and 20 do not. The code 4294967295
// is the largest unsigned 32-bit value and still reads.
const Line kLines[] = {
    {"mail new 31 from system money 500 item 1001 2 title Welcome body Take it", true},
    {"mail new 32 from 9001 equip 2002 item 1001 1 title Hi", true},
    {"mail new 33 from system title Nineteen units, ok.", true},
    {"mail gone 31", true},
    {"mail code NET_SIC_send_mail 14", true},
    {"mail code NET_SIC_accept_accessory_mail 4294967295", true},
    {"mail new 34 from system title", false},
    {"mail new 34 from system money 5", false},
    {"mail new 34 from system title Twenty units: no way", false},
    {"mail new 34 from nobody title Hi", false},
    {"mail new 34 from system item 1001 0 title Hi", false},
    {"mail new 34 from system money -1 title Hi", false},
    {"mail new 34 from system gold 5 title Hi", false},
    {"mail gone", false},
    {"mail code NET_SIC_use_item 5", false},
    {"mail read 31", false},
    {"mail", false},
};

TEST(MailScenario, ReadsItsLinesAndRefusesOthersWithTheirForms) {
  for (const Line& l : kLines) {
    const std::string text =
        std::string("role\n  map 10 at 5 5\nstep open\n  on NET_SIC_load_complete\n  ") + l.text +
        "\n";
    testserver::ScenarioError error;
    const auto scenario = testserver::parseScenario(text, error);
    EXPECT_EQ(scenario.has_value(), l.reads) << l.text << ": " << error.message;
    if (!l.reads) {
      // Four fixed lines (role, map, step, on) come before the tested one, which makes it the
      // fifth.
      EXPECT_EQ(error.line, 5) << l.text;
      EXPECT_NE(error.message.find("mail new ID from ROLE|system"), std::string::npos)
          << l.text << ": " << error.message;
    }
  }
}

}  // namespace
