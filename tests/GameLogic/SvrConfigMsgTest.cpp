// The server's global settings: the JSON shapes the handler meets, handed
// to it as the client's dispatch does.
#include <gtest/gtest.h>

#include <vector>

#include "Base/message_id.h"
#include "GameLogic/SvrConfigMsg.h"
#include "platform/android/Log.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Random.h"
#include "testserver/Frames.h"

namespace {

using testserver::Bytes;

// Hands JSON settings to the handler as complete messages and checks the two thresholds and the
// skill rates it keeps. The settings sit in a singleton that is not reset between tests, so the
// test of the defaults has to run before any that delivers a message, and the rate tests use skill
// ids of their own. The JSON goes in without a closing zero, so its end is known from the message
// size alone.
Bytes settingsMessage(const std::string& json) {
  return testserver::message(message_id_crc("NET_SIS_server_global"),
                             Bytes(json.begin(), json.end()));
}

// Hands the message to the handler as the client's dispatch does.
void deliver(const std::string& json) {
  Bytes msg = settingsMessage(json);
  SvrConfigMsg::getInstance()->onServerGlobal(reinterpret_cast<s_net_cmd*>(msg.data()));
}

// A draw runs from 0 to 9999 and fires when it is below the rate, so only 10000 fires without
// fail. At a rate of 5000, 200 hits in a row are practically impossible.
bool alwaysFires(unsigned skill) {
  for (int i = 0; i < 200; ++i) {
    if (!SvrConfigMsg::getInstance()->useSlaying(skill)) return false;
  }
  return true;
}

bool neverFires(unsigned skill) {
  for (int i = 0; i < 200; ++i) {
    if (SvrConfigMsg::getInstance()->useSlaying(skill)) return false;
  }
  return true;
}

TEST(SvrConfigMsg, DefaultsBeforeAnyMessage) {
  EXPECT_EQ(SvrConfigMsg::getInstance()->getPK_Yellow(), 200);
  EXPECT_EQ(SvrConfigMsg::getInstance()->getPK_Red(), 500);
  EXPECT_TRUE(neverFires(0));
  EXPECT_TRUE(neverFires(7));
}

TEST(SvrConfigMsg, JsonShapes) {
  SvrConfigMsg* settings = SvrConfigMsg::getInstance();
  struct Case {
    const char* json;
    int yellow;
    int red;
  };
  // The order counts: each row starts from what the one before left. The ignored rows therefore
  // expect 13 and 23 again, while an object that lacks a threshold sets it back to 200 or 500.
  const Case cases[] = {
      {R"({"pk_yellow":10,"pk_red":20})", 10, 20},
      {R"({"slaying_rates":[{"id":1,"v":10000}]})", 200, 500},  // thresholds back to defaults
      {R"({"pk_yellow":11,"pk_red":21})", 11, 21},
      {R"({"pk_yellow":"12","pk_red":null})", 200, 500},  // wrong type or null: the default
      {R"({"pk_yellow":13,"pk_red":23})", 13, 23},
      {"[1,2]", 13, 23},  // not an object: ignored
      {"", 13, 23},
      {R"({"pk_yellow":14.5,"pk_red":24})", 200, 24},
  };
  for (const auto& c : cases) {
    deliver(c.json);
    EXPECT_EQ(settings->getPK_Yellow(), c.yellow) << c.json;
    EXPECT_EQ(settings->getPK_Red(), c.red) << c.json;
  }
}

TEST(SvrConfigMsg, RatesAccumulateAcrossMessages) {
  deliver(R"({"slaying_rates":[{"id":5,"v":10000}]})");
  // The entry without an id sets skill 0, and the bare number is skipped without spoiling the
  // entries before it.
  deliver(R"({"slaying_rates":[{"id":6,"v":10000},{"v":10000}, 3]})");  // no id: skill 0
  deliver(R"({"slaying_rates":[]})");
  deliver(R"({"slaying_rates":{"id":5,"v":0}})");  // not an array: nothing changes
  EXPECT_TRUE(alwaysFires(5));
  EXPECT_TRUE(alwaysFires(6));
  EXPECT_TRUE(alwaysFires(0));
  EXPECT_TRUE(neverFires(4));
  // Replaces the 10000 set earlier; no draw lies below a negative rate.
  deliver(R"({"slaying_rates":[{"id":5,"v":-1}]})");
  EXPECT_TRUE(neverFires(5));
}

TEST(SvrConfigMsg, HalfRateFiresSometimes) {
  deliver(R"({"slaying_rates":[{"id":9,"v":5000}]})");
  int fired = 0;
  // Adds 1 for each hit; 2000 equal results at half rate are practically impossible.
  for (int i = 0; i < 2000; ++i) fired += SvrConfigMsg::getInstance()->useSlaying(9);
  EXPECT_GT(fired, 0);
  EXPECT_LT(fired, 2000);
}

// The draws come from the process's generator, which a rates message
// reseeds from the engine clock: what follows is the clock's sequence.
TEST(SvrConfigMsg, RatesReseedTheProcessGeneratorFromTheClock) {
  engine::Clock::setMillis(123456);
  // Any seed other than the clock's: without the reseeding the draws would follow this one and
  // differ from the expected row.
  engine::Random::seed(1);
  deliver(R"({"slaying_rates":[{"id":11,"v":5000}]})");
  std::vector<bool> fired;
  for (int i = 0; i < 64; ++i) fired.push_back(SvrConfigMsg::getInstance()->useSlaying(11));
  engine::Random::seed(123456);
  std::vector<bool> expected;
  for (int i = 0; i < 64; ++i) expected.push_back(engine::Random::rand() % 10000 < 5000);
  EXPECT_EQ(fired, expected);
  deliver(R"({"pk_yellow":7})");
  // The 65th number of the sequence, after the 64 drawn for the expected row. The clock still
  // stands at 123456, so a reseeding would have given the first number again.
  const int next = engine::Random::rand();
  engine::Random::seed(123456);
  for (int i = 0; i < 64; ++i) engine::Random::rand();
  EXPECT_EQ(next, engine::Random::rand()) << "a message without rates does not reseed";
}

TEST(SvrConfigMsg, MessageWithoutHeaderIsDropped) {
  deliver(R"({"pk_yellow":42})");
  // Claims 4 bytes in all, less than the header alone takes.
  s_net_cmd shortMsg{message_id_crc("NET_SIS_server_global"), 4};
  android::LogCapture log;
  SvrConfigMsg::getInstance()->onServerGlobal(&shortMsg);
  // The value set just before is still there, so the short message was not taken for an empty
  // object, which would have brought back 200.
  EXPECT_EQ(SvrConfigMsg::getInstance()->getPK_Yellow(), 42);
  EXPECT_TRUE(log.contains("NET_SIS_server_global: 4 bytes, below the 8 it needs"));
}

}  // namespace
