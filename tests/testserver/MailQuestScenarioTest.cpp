// The mailbox's, the quests' and the instances' scenario lines: the forms
// a scenario accepts without an inventory, and one that does not read
// refused at load with its line and the forms.
#include <gtest/gtest.h>

#include <string>

#include "testserver/Scenario.h"

namespace {

// Checks mail, quest and instance lines by placing each one in a small scenario of its own and
// parsing it. The tables pair a text with the expected outcome, and check() does the parsing and
// judges the result for the tests that walk them. The caller passes the form that a refusal has to
// quote, since each family of lines names its own. The last test builds its scenarios itself,
// because its line belongs to the role block and not to a step.
struct Line {
  const char* text;
  bool reads;
};

// Each line in a step of its own scenario: whether it loads, and the
// forms named when it does not.
void check(const Line& l, const char* forms) {
  // Role, map, step and on take the first four lines, so the tested line is the fifth, which is
  // the number expected below. The role block has no bag line, which shows that these forms load
  // without an inventory.
  const std::string text =
      std::string("role\n  map 10 at 5 5\nstep open\n  on NET_SIC_load_complete\n  ") + l.text +
      "\n";
  testserver::ScenarioError error;
  const auto scenario = testserver::parseScenario(text, error);
  EXPECT_EQ(scenario.has_value(), l.reads) << l.text << ": " << error.message;
  if (!l.reads) {
    EXPECT_EQ(error.line, 5) << l.text;
    EXPECT_NE(error.message.find(forms), std::string::npos) << l.text << ": " << error.message;
  }
}

// The two long titles sit on either side of the length limit: "Nineteen units, ok." has 19
// characters and reads, "Twenty units: no way" has 20 and is refused. An item count of 0 and
// negative money are refused too.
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
  for (const Line& l : kLines) check(l, "mail new ID from ROLE|system");
}

// Quest ids end at 65535: 40000, which a signed 16-bit number could not hold, reads, and 65536 is
// refused. A total of 70000 is refused as well.
const Line kQuestLines[] = {
    {"quest offer 40000 kill 1003 3", true},
    {"quest offer 40001 item 3001 2", true},
    {"quest withdraw 40001", true},
    {"quest collect 40001 2", true},
    {"quest limit 12 1 3", true},
    {"quest interrupt skill 10001", true},
    {"quest interrupt ride", true},
    {"quest interrupt item 5001 1001", true},
    {"quest code NET_SIC_complete_quest 5", true},
    {"quest offer 65536 kill 1003 3", false},
    {"quest offer 40000 gather 1003 3", false},
    {"quest offer 40000 kill 1003 70000", false},
    {"quest interrupt jump", false},
    {"quest code NET_SIC_use_item 5", false},
    {"quest", false},
};

// The sign matters by form: "instance data" takes -3, while "instance limit" refuses -1.
const Line kInstanceLines[] = {
    {"instance limit 1800", true},
    {"instance cross 1 0", true},
    {"instance begin 123456", true},
    {"instance data -3", true},
    {"instance code NET_SIC_posthouse 16", true},
    {"instance limit -1", false},
    {"instance cross 1", false},
    {"instance code NET_SIC_use_item 16", false},
    {"instance leave", false},
};

TEST(QuestScenario, ReadsQuestAndInstanceLinesAndRefusesOthersWithTheirForms) {
  // Whatever quest line fails, the message must contain the offer form, so the one string serves
  // the whole table.
  for (const Line& l : kQuestLines) check(l, "quest offer ID kill|item TYPE TOTAL");
  for (const Line& l : kInstanceLines) check(l, "instance limit SECONDS");
}

// The role block's "mail unread": role selection is told after each list.
TEST(MailScenario, TheRoleBlocksUnreadMailLine) {
  struct Case {
    const char* line;
    bool reads;
  };
  for (const Case& c : {Case{"", true}, Case{"  mail unread\n", true},
                        Case{"  mail unread now\n", false}, Case{"  mail\n", false}}) {
    testserver::ScenarioError error;
    const auto scenario =
        testserver::parseScenario(std::string("role\n  map 10 at 5 5\n") + c.line, error);
    // A mismatch ends the test here, so the branches below can rely on the scenario being there
    // exactly when the row expects it.
    ASSERT_EQ(scenario.has_value(), c.reads) << c.line << error.message;
    if (scenario) {
      // For the empty row the first character is the terminating zero, so unreadMail must be
      // false; the other accepted row starts with a space, so it must be true.
      EXPECT_EQ(scenario->entry->unreadMail, *c.line != 0) << c.line;
    } else {
      EXPECT_NE(error.message.find("mail unread"), std::string::npos) << error.message;
    }
  }
}

}  // namespace
