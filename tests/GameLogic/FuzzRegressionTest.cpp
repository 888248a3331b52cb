// Inputs the fuzz targets (tests/fuzz) found faults with, reduced, kept as
// ordinary cases so the faults stay fixed in every build.
#include <gtest/gtest.h>

#include <string>

#include "Base/message_id.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/SvrConfigMsg.h"
#include "platform/android/Log.h"
#include "support/ItemCatalogue.h"
#include "testserver/Fields.h"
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

// A finite position far off any map once reached the tile and z-order
// conversions of the item, the heap or the drop notice, beyond the int range.
TEST(FuzzRegression, GroundReportsFarOffTheMapAreDropped) {
  GroundItemManager* ground = GroundItemManager::getInstance();
  ItemTypeData sword;
  sword._typeid = 3011001;
  sword.type = PIT_Equip;
  testitems::addItemType(sword);
  for (const float far : {1e30f, -3e9f, float(1 << 30)}) {
    SCOPED_TRACE(far);
    testserver::Bytes messages[] = {
        testserver::Fields(65)
            .put(8, int64_t{5})
            .position(40, 100, far)
            .message("NET_SIS_synchronize_item"),
        testserver::Fields(30)
            .position(8, far, 100)
            .put(20, int64_t{6})
            .message("NET_SIS_AddMineSlag"),
        testserver::Fields(24)
            .put(8, uint32_t{3011001})
            .put(16, far)
            .put(20, 10.0f)
            .message("NET_SIS_broadcast_drop_item"),
    };
    android::LogCapture log;
    ground->onSynchronizeItem(reinterpret_cast<s_net_cmd*>(messages[0].data()));
    ground->onAddMineSlag(reinterpret_cast<s_net_cmd*>(messages[1].data()));
    ground->onSynchronizeWorldItem(reinterpret_cast<s_net_cmd*>(messages[2].data()));
    EXPECT_TRUE(ground->usedItems().empty());
    EXPECT_EQ(ground->bufferedSlagCount(), 0u);
    EXPECT_EQ(log.count("far off any map, dropped"), 3u);
  }
  ground->destroy();
  testitems::clearCatalogue();
}

}  // namespace
