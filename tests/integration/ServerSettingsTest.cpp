// The server's global settings sent by the test server over a real
// connection: the client's dispatch, the checked view and SvrConfigMsg.
#include <gtest/gtest.h>

#include <string>

#include "Base/message_id.h"
#include "GameLogic/SvrConfigMsg.h"
#include "platform/android/Log.h"
#include "support/ServerLink.h"

namespace {

using testserver::Bytes;

// The body is the raw JSON text with no terminating zero; only the id, derived from the message's
// name, selects the handler.
Bytes settingsMessage(const std::string& json) {
  return testserver::message(message_id_crc("NET_SIS_server_global"),
                             Bytes(json.begin(), json.end()));
}

// Repeats the question 200 times and stops at the first wrong answer, so it suits only rates whose
// outcome is certain, such as the 10000 and 0 sent below.
bool firesEveryTime(unsigned skill, bool expected) {
  for (int i = 0; i < 200; ++i) {
    if (SvrConfigMsg::getInstance()->useSlaying(skill) != expected) return false;
  }
  return true;
}

TEST(ServerSettings, AMessageFromTheServerSetsTheValuesAndAGarbledOneKeepsThem) {
  testnet::ServerLink link;
  ASSERT_TRUE(link.start());
  ASSERT_NE(link.connect(), nullptr);
  SvrConfigMsg* settings = SvrConfigMsg::getInstance();
  settings->init();
  link.conn().send_messages({settingsMessage(
      R"({"pk_yellow":300,"pk_red":800,"slaying_rates":[{"id":7,"v":10000},{"id":8,"v":0}]})")});
  ASSERT_TRUE(link.sync());
  EXPECT_EQ(settings->getPK_Yellow(), 300);
  EXPECT_EQ(settings->getPK_Red(), 800);
  EXPECT_TRUE(firesEveryTime(7, true));
  EXPECT_TRUE(firesEveryTime(8, false));
  // Skill 6 is in no entry of the list, and an unlisted skill must never fire.
  EXPECT_TRUE(firesEveryTime(6, false));

  android::LogCapture log;
  // The text breaks off inside the third key, after complete values 1 and 2. Finding 300 and 800
  // afterwards proves that nothing is applied from a body that fails to parse.
  link.conn().send_messages({settingsMessage(R"({"pk_yellow":1,"pk_red":2,"slay)")});
  ASSERT_TRUE(link.sync());
  EXPECT_EQ(settings->getPK_Yellow(), 300);
  EXPECT_EQ(settings->getPK_Red(), 800);
  EXPECT_TRUE(firesEveryTime(7, true));
  EXPECT_TRUE(log.contains("NET_SIS_server_global: body is not a JSON object"));
  settings->destroy();
}

}  // namespace
