// Roles in the local player's view as the test server places them: the
// creature table that the data builder makes from
// tests/Role/tables/CreatureInfo.csv (built once per test program), the
// world open so that its handlers take the creatures' appearances and
// deaths, and a creature standing on a tile of the player's map.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Framework/World.h"
#include "Role/RoleManager.h"
#include "support/RoleTest.h"
#include "support/ServerLink.h"
#include "testserver/RemoteCreatures.h"

namespace testview {

inline void buildCreatureTable(TempFolder& data) {
  const std::string table = data.file("DB/CreatureInfo.db");
  if (std::filesystem::exists(table)) return;
  std::string csv;
  const std::string source =
      std::string(build_settings::kSourceDir) + "/tests/Role/tables/CreatureInfo.csv";
  ASSERT_TRUE(databuilder::readTextFile(source, csv));
  databuilder::DataBuilder builder;
  ASSERT_TRUE(builder.addCsv("CreatureInfo", csv) && builder.write(table, build_settings::kDataKey))
      << builder.error();
}

// The creature types of the table used here.
constexpr uint32_t kBat = 2001;
constexpr uint32_t kSmith = 2501;  // an NPC

// A creature of the type at the point, as the server shows it.
inline Role* place(testnet::ServerLink& link, uint32_t id, uint32_t type, const engine::Vec2& at,
                   testserver::RemoteCreature::Kind kind = testserver::RemoteCreature::Monster) {
  testserver::RemoteCreature c;
  c.id = id;
  c.typeId = type;
  c.kind = kind;
  c.x = at.x;
  c.z = at.y;
  EXPECT_TRUE(link.deliver({testserver::RemoteCreatures::appearance(c)}));
  return RoleManager::getInstance()->findRoleOny(id);
}

// The server's death of the role, killed by `killer`.
inline testserver::Bytes death(uint32_t roleId, uint32_t killer) {
  testserver::Bytes out;
  auto u32 = [&out](uint32_t v) { testnet::appendU32(out, v); };
  u32(message_id_crc("NET_SIS_role_dead"));
  u32(48);
  u32(roleId);
  u32(0);
  u32(killer);
  for (int i = 0; i < 5; ++i) u32(0);
  u32(0xFFFFFFFF);  // a named role killed it
  u32(0);
  return out;
}

}  // namespace testview
