// The window registry's check: silent with no window listed as open; one
// assertion line with a window listed, which stays listed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Utils/UiMgr.h"
#include "platform/android/Log.h"

namespace {

// The length test must come first: for a text shorter than the tail the unsigned subtraction would
// wrap round and compare would throw std::out_of_range.
bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(UiMgr, TheCheckLogsOneAssertionLinePerCallWhileAWindowIsListedAndClosesNothing) {
  UiMgr* ui = UiMgr::getInstance();
  ASSERT_EQ(ui, UiMgr::getInstance());
  android::LogCapture log;
  ui->closeAllOpendUi();
  EXPECT_TRUE(log.lines().empty());

  ui->addOpendUi(WCT_FRIENDUI);
  // Adding a window twice lists it once, so the single removal further down empties the list.
  ui->addOpendUi(WCT_FRIENDUI);
  EXPECT_EQ(ui->getOpendUi(), std::vector<int>{WCT_FRIENDUI});
  ui->closeAllOpendUi();
  std::vector<android::LogLine> lines = log.lines();
  // Asserted because lines[0] is read next.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].prio, android::LogPriority::Error);
  // Only the end of the line is compared, which leaves whatever precedes the file name open; the
  // number 190 is part of the expected text.
  EXPECT_TRUE(endsWith(lines[0].text, "UiMgr.cpp function:closeAllOpendUi line:190"))
      << lines[0].text;
  EXPECT_EQ(ui->getOpendUi(), std::vector<int>{WCT_FRIENDUI});

  // The registry is one shared instance, so an entry left behind would still be there for later
  // tests.
  ui->removeOpendUi(WCT_FRIENDUI);
  EXPECT_TRUE(ui->getOpendUi().empty());
  log.clear();
  ui->closeAllOpendUi();
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(ui->getCurScene(), nullptr);
}

}  // namespace
