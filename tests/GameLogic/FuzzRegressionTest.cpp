// Inputs the fuzz targets (tests/fuzz) found faults with, reduced, kept as
// ordinary cases so the faults stay fixed in every build.
#include <gtest/gtest.h>

#include <string>

#include "Base/message_id.h"
#include "GameLogic/SvrConfigMsg.h"
#include "platform/android/Log.h"
#include "testserver/Frames.h"

namespace {

void deliverSettings(const std::string& json) {
  testserver::Bytes msg = testserver::message(message_id_crc("NET_SIS_server_global"),
                                              testserver::Bytes(json.begin(), json.end()));
  SvrConfigMsg::getInstance()->onServerGlobal(reinterpret_cast<s_net_cmd*>(msg.data()));
}

// Deep nesting once overflowed the stack of a recursive parse; a message
// may hold 16 MiB, and a million levels fit in a few.
TEST(FuzzRegression, DeeplyNestedSettingsParseWithoutRecursion) {
  constexpr size_t kDepth = 1 << 20;
  android::LogCapture log;
  deliverSettings(R"({"pk_yellow":321,"deep":)" + std::string(kDepth, '[') +
                  std::string(kDepth, ']') + R"(,"pk_red":654})");
  EXPECT_EQ(SvrConfigMsg::getInstance()->getPK_Yellow(), 321);
  EXPECT_EQ(SvrConfigMsg::getInstance()->getPK_Red(), 654);

  deliverSettings(std::string(kDepth, '['));  // never closed: not JSON
  EXPECT_TRUE(log.contains("settings kept"));
  EXPECT_EQ(SvrConfigMsg::getInstance()->getPK_Yellow(), 321);
  deliverSettings("{}");  // the defaults again, for the tests after this one
}

}  // namespace
