// What the world keeps of a role: its place, HP, level and experience,
// what is in its view, its map's triggers, and the scenario's inventory,
// skills, loot, trading desks, mall, titles and team as they changed.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "testserver/RemoteCreatures.h"
#include "testserver/RemoteRoles.h"
#include "testserver/WorldChat.h"
#include "testserver/WorldConsign.h"
#include "testserver/WorldGuild.h"
#include "testserver/WorldInstances.h"
#include "testserver/WorldInventory.h"
#include "testserver/WorldItemUse.h"
#include "testserver/WorldLoot.h"
#include "testserver/WorldMail.h"
#include "testserver/WorldMall.h"
#include "testserver/WorldNpcTalk.h"
#include "testserver/WorldQuests.h"
#include "testserver/WorldRewards.h"
#include "testserver/WorldShop.h"
#include "testserver/WorldSkills.h"
#include "testserver/WorldSocial.h"
#include "testserver/WorldStalls.h"
#include "testserver/WorldTeams.h"
#include "testserver/WorldTitles.h"
#include "testserver/WorldTrade.h"

namespace testserver {

struct KeptTrigger {
  uint32_t id = 0;
  float x = 0;
  float z = 0;
  float width = 0;
  float height = 0;
  int64_t model = 0;
};

// What the world keeps of a role.
struct KeptRole {
  uint32_t mapId = 0;
  float x = 0;  // pixels on the map plane
  float z = 0;
  float faceX = 0;
  float faceZ = -1;
  int64_t hp = 0;
  int64_t maxHp = 0;
  bool dead = false;
  int32_t level = 1;
  int64_t exp = 0;
  std::map<uint32_t, RemotePlayer> view;
  std::map<uint32_t, RemoteCreature> creatures;  // in view
  std::map<uint32_t, KeptTrigger> triggers;      // of its map
  std::optional<Inventory> inventory;            // the scenario's, as it changed
  std::optional<SkillBook> skills;               // the scenario's, as it changed
  std::map<uint32_t, Ground> ground;             // by map: the items lying there
  std::map<uint32_t, Slags> slags;               // by map
  ItemUseDesk use;
  StallDesk stalls;
  TradeDesk trade;
  ConsignDesk consign;
  RewardDesk rewards;
  MallDesk mall;
  std::optional<TitleDesk> titles;  // the scenario's, as they changed
  ShopDesk shop;
  TeamDesk team;
  ChatDesk chat;
  GuildDesk guild;  // the scenario's guilds, as they changed
  SocialDesk social;
  MailDesk mail;
  QuestDesk quests;
  InstanceDesk instances;
  NpcTalkDesk talks;
};

}  // namespace testserver
