// The world's scenario text: the sample file and every line form read, and
// each fault named with its line.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "BuildSettings.h"
#include "testserver/Scenario.h"

namespace {

using testserver::Action;
using testserver::parseScenario;
using testserver::ScenarioError;
using testserver::Tile;

// Parses scenario texts and examines the result field by field: the role's entry, the players, the
// creatures with their drops, and the steps with their waits and actions. The sample file is read
// from the source tree by the helper here and serves two tests, while the others carry their texts
// in the code. An action is one record whose general fields, such as id, value, index and code,
// mean different things for each kind, and the checks pin down which field holds what. The fault
// tests use the parser's second result, an error with a line number and a message.
std::string sampleText() {
  std::ifstream in(std::string(build_settings::kSourceDir) + "/data/sample/world.scenario");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Scenario, TheSampleReadsAsItsStepsInOrder) {
  ScenarioError error;
  const auto s = parseScenario(sampleText(), error);
  // The parser returns an empty optional on a fault, so the test must stop here before anything is
  // read through s; the error then tells where the sample failed.
  ASSERT_TRUE(s) << error.line << ": " << error.message;
  ASSERT_TRUE(s->entry);
  EXPECT_EQ(s->entry->mapId, 10u);
  EXPECT_EQ(s->entry->tile, (Tile{5, 5}));
  // The values are pixels at the middle of the tile. They fit tiles of 48 by 32: 5 * 48 + 24 = 264
  // and 5 * 32 + 16 = 176.
  EXPECT_EQ(testserver::centreX(s->entry->tile), 264);
  EXPECT_EQ(testserver::centreZ(s->entry->tile), 176);
  EXPECT_EQ(s->entry->walkSpeed, 150);
  EXPECT_EQ(s->entry->runSpeed, 150);
  // The number of players is exact, so adding one to the sample file means changing it here; the
  // same holds for the creatures below.
  ASSERT_EQ(s->players.size(), 3u);
  EXPECT_EQ(s->players.at(9002).record.level, 20);
  EXPECT_EQ(s->players.at(9002).record.maxHp, 500);
  EXPECT_EQ(s->players.at(9001).name, u"Lin");
  ASSERT_EQ(s->creatures.size(), 9u);
  EXPECT_EQ(s->entry->damage, 100);
  EXPECT_EQ(s->creatures.at(8001).kind, testserver::RemoteCreature::Monster);
  EXPECT_EQ(s->creatures.at(8101).kind, testserver::RemoteCreature::Npc);
  EXPECT_EQ(s->creatures.at(8201).kind, testserver::RemoteCreature::Gather);
  // The labels are gathered into one list so that a single comparison covers the names, the number
  // and the order of the steps.
  std::vector<std::string> labels;
  for (const auto& step : s->steps) labels.push_back(step.label);
  EXPECT_EQ(labels, (std::vector<std::string>{
                        "arrive",   "asked",   "walk",       "revive", "portal", "lake",
                        "shore",    "learn",   "level",      "bite",   "heaps",  "stall",
                        "invite",   "trade",   "deal",       "team",   "lead",   "shield",
                        "unshield", "friends", "befriended", "foe",    "mail",   "chat"}));
  // The checks from here on address steps by position: 2 is "walk", 4 is "portal" and 6 is
  // "shore". A step put in front of them in the sample moves these numbers.
  EXPECT_EQ(s->steps[6].wait.tile, (Tile{4, 4})) << "where the lake is entered";
  EXPECT_EQ(s->steps[6].actions.at(1).kind, Action::FirstHurt);
  EXPECT_EQ(s->steps[2].wait.tile, (Tile{12, 5}));
  EXPECT_EQ(s->steps[4].wait.message, "NET_SIC_role_map_trigger");
  EXPECT_EQ(s->steps[4].actions.at(0).kind, Action::Message);
  EXPECT_EQ(s->steps[4].actions.at(0).text, "NET_SIS_trigger_unlock");
  // What lies on the lake comes with the change of map, before it.
  EXPECT_EQ(s->steps[4].actions.at(1).kind, Action::Ground);
  // For an item on the ground, id holds the map it lies on and not the item; 11 is the map the
  // change further down leads to.
  EXPECT_EQ(s->steps[4].actions.at(1).id, 11u);
  EXPECT_EQ(s->steps[4].actions.at(3).kind, Action::Slag);
  EXPECT_EQ(s->steps[4].actions.at(4).kind, Action::MapChange);
  EXPECT_EQ(s->steps[4].actions.at(4).id, 11u);
  // The role arrives on the tile that the "shore" step waits for.
  EXPECT_EQ(s->steps[4].actions.at(4).to, (Tile{4, 4}));
  // Each wolf of the lake drops, the one the battle leaves alone nothing.
  for (uint32_t wolf : {8002u, 8003u, 8005u, 8006u}) EXPECT_TRUE(s->drops.contains(wolf)) << wolf;
  // Creature 8004 must have no entry at all, not an empty list.
  EXPECT_FALSE(s->drops.contains(8004));
  EXPECT_EQ(s->drops.at(8003).size(), 2u);
}

TEST(Scenario, EveryLineFormReads) {
  const char* text =
      "role\n"
      "  map 10 at 5 5\n"
      "  hp 80 100\n"
      "  damage 120\n"
      "player 9001  # a comment after a line\n"
      "  speed 120\n"
      "  name Lin2\n"
      "step one\n"
      "  on NET_SIC_load_complete 2\n"
      "  trigger 5001 at 2 3 size 48 32 model 7\n"
      "  run 9001 from 1 1 to 3 1\n"
      "  stand 9001 at 3 1 face 1 0\n"
      "  hp -5\n"
      "  attributes 8 1200 9 880\n"
      "  exp 5400 400\n"
      "  json {\"MsgName\": \"SdkInfo\", \"ID\": \"#1\"}\n"
      "  notice 城主 上线  # the rest of the line\n"
      "step two\n"
      "  on NET_SIC_role_revive\n"
      "  revive\n"
      "  flood 10000\n"
      "  stream 9001\n";
  ScenarioError error;
  const auto s = parseScenario(text, error);
  ASSERT_TRUE(s) << error.line << ": " << error.message;
  EXPECT_EQ(s->entry->faceZ, -1) << "facing down unless told";
  EXPECT_EQ(s->entry->hp, 80);
  EXPECT_EQ(s->entry->damage, 120);
  EXPECT_EQ(s->players.at(9001).speed, 120);
  EXPECT_EQ(s->players.at(9001).name, u"Lin2");
  // The block of player 9001 gives no health, so this is the parser's own value.
  EXPECT_EQ(s->players.at(9001).record.maxHp, 100) << "a player's default";
  const auto& one = s->steps.at(0);
  EXPECT_EQ(one.wait.message, "NET_SIC_load_complete");
  // The number after the message name chooses which arrival of it the step waits for. Without a
  // number it is 0, as step two shows further down.
  EXPECT_EQ(one.wait.occurrence, 2);
  ASSERT_EQ(one.actions.size(), 8u);
  EXPECT_EQ(one.actions[0].kind, Action::Trigger);
  EXPECT_EQ(one.actions[0].model, 7);
  EXPECT_EQ(one.actions[0].line, 10);
  EXPECT_EQ(one.actions[1].kind, Action::Run);
  EXPECT_EQ(one.actions[2].faceX, 1);
  EXPECT_EQ(one.actions[3].value, -5);
  // A change of health without a source is marked with the largest 32-bit id instead of 0.
  EXPECT_EQ(one.actions[3].id, 0xFFFFFFFFu) << "no source";
  // The line is read as pairs of attribute and value, so "8 1200 9 880" gives two entries in the
  // order written.
  EXPECT_EQ(one.actions[4].attributes,
            (std::vector<std::pair<int32_t, int64_t>>{{8, 1200}, {9, 880}}));
  EXPECT_EQ(one.actions[5].change, 400);
  // A # inside the JSON text belongs to it. Cutting the line at the first # as a comment would
  // lose the end of the object.
  EXPECT_EQ(one.actions[6].text, "{\"MsgName\": \"SdkInfo\", \"ID\": \"#1\"}");
  EXPECT_EQ(one.actions[7].kind, Action::Notice);
  // The notice keeps the space between its words but loses the comment and the blanks in front of
  // it.
  EXPECT_EQ(one.actions[7].text, "城主 上线");
  EXPECT_EQ(s->steps.at(1).wait.occurrence, 0);
  const auto& two = s->steps.at(1).actions;
  // Step two holds three actions: revive, flood and stream. The number of a flood is kept in
  // value, while the player of a stream is kept in id.
  ASSERT_EQ(two.size(), 3u);
  EXPECT_EQ(two[1].kind, Action::Flood);
  EXPECT_EQ(two[1].value, 10000);
  EXPECT_EQ(two[2].kind, Action::Stream);
  EXPECT_EQ(two[2].id, 9001u);
}

TEST(Scenario, CreaturesAndTheirMessagesRead) {
  // Monster 7004 is declared with an owner, and the npc and gather blocks give little more than a
  // type, so the defaults of a creature block can be checked beside the full block of 7001.
  const char* text =
      "monster 7001\n"
      "  type 3001\n"
      "  at 6 7 face 1 0\n"
      "  level 12\n"
      "  hp 250 300\n"
      "  transformed\n"
      "monster 7004\n"
      "  type 3002\n"
      "  owner role\n"
      "  dead\n"
      "npc 7002\n"
      "  type 4001\n"
      "gather 7003\n"
      "  type 5001\n"
      "step one\n"
      "  on NET_SIC_load_complete\n"
      "  appear 7001 7002 7003 7004\n"
      "  buff role add 1001 5000000000 60000\n"
      "  buff 7001 update 1002 20 30\n"
      "  buff role remove 1001\n"
      "  say 7001 好久 不见  # not said\n"
      "  message NET_SIS_set_state u32:role i32:-3 u8:255 i8:-1 u16:65535 i16:-2 i64:-5 "
      "f32:1.5 hex:00fF utf16[3]:城主 char[4]:ab\n"
      "  message NET_SIC_Up_Mount\n"
      "  firsthurt 7001 by 9001\n"
      "  firsthurt 7004 by role\n";
  ScenarioError error;
  const auto s = parseScenario(text, error);
  ASSERT_TRUE(s) << error.line << ": " << error.message;
  ASSERT_EQ(s->creatures.size(), 4u);
  const auto& wolf = s->creatures.at(7001);
  EXPECT_EQ(wolf.kind, testserver::RemoteCreature::Monster);
  EXPECT_EQ(wolf.typeId, 3001u);
  // Creatures are kept in pixels, not tiles: the position is the centre of the tile named in the
  // block.
  EXPECT_EQ(wolf.x, testserver::centreX({6, 7}));
  EXPECT_EQ(wolf.z, testserver::centreZ({6, 7}));
  EXPECT_EQ(wolf.faceX, 1);
  EXPECT_EQ(wolf.level, 12);
  EXPECT_EQ(wolf.hp, 250);
  EXPECT_EQ(wolf.maxHp, 300);
  EXPECT_TRUE(wolf.transformed);
  EXPECT_FALSE(wolf.dead);
  EXPECT_EQ(s->creatures.at(7004).kind, testserver::RemoteCreature::Pet) << "an owner makes a pet";
  EXPECT_TRUE(s->creatures.at(7004).dead);
  // Creatures owned by the role are also listed by id, since the text says "role" and gives no
  // number for the owner.
  EXPECT_EQ(s->ownedByRole, (std::set<uint32_t>{7004}));
  EXPECT_EQ(s->creatures.at(7002).kind, testserver::RemoteCreature::Npc);
  EXPECT_EQ(s->creatures.at(7002).faceZ, -1) << "facing down unless told";
  EXPECT_EQ(s->creatures.at(7003).kind, testserver::RemoteCreature::Gather);

  const auto& a = s->steps.at(0).actions;
  ASSERT_EQ(a.size(), 9u);
  EXPECT_EQ(a[0].kind, Action::Appear);
  EXPECT_EQ(a[0].ids, (std::vector<uint32_t>{7001, 7002, 7003, 7004}));
  EXPECT_EQ(a[1].kind, Action::BuffAdd);
  // With "role" as the target the action carries a flag instead of an id; with a number, as in the
  // next buff, the flag is false and id is filled.
  EXPECT_TRUE(a[1].ofRole);
  EXPECT_EQ(a[1].buffType, 1001u);
  // 5000000000 does not fit in 32 bits, so a narrower field for the time left would fail here.
  EXPECT_EQ(a[1].timeLeft, 5000000000);
  EXPECT_EQ(a[1].timeMax, 60000);
  EXPECT_EQ(a[2].kind, Action::BuffUpdate);
  EXPECT_FALSE(a[2].ofRole);
  EXPECT_EQ(a[2].id, 7001u);
  EXPECT_EQ(a[3].kind, Action::BuffRemove);
  EXPECT_EQ(a[3].buffType, 1001u);
  EXPECT_EQ(a[4].kind, Action::Say);
  EXPECT_EQ(a[4].text, "好久 不见");
  EXPECT_EQ(a[5].kind, Action::Message);
  EXPECT_EQ(a[5].text, "NET_SIS_set_state");
  // The fields are packed one after another without padding, low byte first, 38 bytes in all. For
  // -3 that gives FD FF FF FF, and 1.5 is the float 3FC00000 turned round. The bracketed lengths
  // are filled up with zeros: utf16[3] holds two characters and one zero unit, char[4] holds two
  // letters and two zero bytes.
  const std::vector<uint8_t> body = {
      0,    0,    0,    0,                                         // the role, filled in when sent
      0xFD, 0xFF, 0xFF, 0xFF,                                      // -3
      0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF,                          // 255, -1, 65535, -2
      0xFB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,              // -5
      0x00, 0x00, 0xC0, 0x3F,                                      // 1.5
      0x00, 0xFF,                                                  // the hex bytes
      0xCE, 0x57, 0x3B, 0x4E, 0x00, 0x00, 'a',  'b',  0x00, 0x00,  // 城主, ab
  };
  EXPECT_EQ(a[5].body, body);
  // Lists the byte offsets in the body where the role's id belongs. The only u32:role is the first
  // field, so the one offset is 0; its four bytes stay zero until the message is sent.
  EXPECT_EQ(a[5].roleAt, (std::vector<size_t>{0}));
  // A message without fields is valid and has an empty body.
  EXPECT_TRUE(a[6].body.empty());
  EXPECT_EQ(a[7].kind, Action::FirstHurt);
  EXPECT_EQ(a[7].id, 7001u);
  // The id is the creature that was hit and by is who hit it first. When the line says "by role",
  // the flag in the next action takes the place of by.
  EXPECT_EQ(a[7].by, 9001u);
  EXPECT_FALSE(a[7].ofRole);
  EXPECT_TRUE(a[8].ofRole) << "hit first by the connection's role";
}

// A woman is stored as 0 and a man as 1, so a record that was merely zeroed would not give the
// default.
TEST(Scenario, APlayersSexPicksItsLook) {
  ScenarioError error;
  const auto s = parseScenario("player 9001\n  sex woman\nplayer 9002\n", error);
  ASSERT_TRUE(s) << error.line << ": " << error.message;
  EXPECT_EQ(s->players.at(9001).record.sex, 0);
  EXPECT_EQ(s->players.at(9002).record.sex, 1) << "a man by default";
}

TEST(Scenario, TheSampleRoleCarriesItsInventory) {
  ScenarioError error;
  const auto s = parseScenario(sampleText(), error);
  ASSERT_TRUE(s) << error.line << ": " << error.message;
  // Both optionals are tested in order: the entry exists only with a role block, and its inventory
  // only when that block has inventory lines.
  ASSERT_TRUE(s->entry && s->entry->inventory);
  const testserver::Inventory& inv = *s->entry->inventory;
  EXPECT_EQ(inv.bagSize, 40);
  EXPECT_EQ(inv.storageSize, 24);
  EXPECT_EQ(inv.containers.at(testserver::kBag).size(), 8u);
  EXPECT_EQ(inv.containers.at(testserver::kWorn).size(), 2u);
  EXPECT_EQ(inv.containers.at(testserver::kBag).at(0).count, 15);
  // The containers are keyed by slot. The bag holds eight records and yet has one in slot 9, so
  // its slots need not be filled without gaps.
  EXPECT_EQ(inv.containers.at(testserver::kBag).at(9).typeId, 4001001u);
  EXPECT_TRUE(inv.containers.at(testserver::kWorn).at(2).equip);
  EXPECT_EQ(inv.purses.gold, 1500);
  // The limit of a stack is asked by item type, and the two types here differ.
  EXPECT_EQ(inv.stackLimit(1001003), 10);
  EXPECT_EQ(inv.stackLimit(1001001), 20);
}

TEST(Scenario, TheInventorysLinesRead) {
  // The role block covers the forms of the starting inventory and the step covers the changes sent
  // later. The two share the item and equip notation, so the same options appear in both.
  const char* text =
      "role\n"
      "  map 10 at 5 5\n"
      "  bag 40 storage 24\n"
      "  item 5001 1001001 count 15 at bag 0 bind 2 uses 3 mode 7\n"
      "  equip 5101 2001001 at 5 0 luck -2 quality 3 rating 77 holes 2 consolidate 4 gems 11 12 "
      "attr 8 120 9 -40\n"
      "  item 5301 2013001 at mounts 1\n"
      "  purse gold 3000000000 honour 12 bindyuanbao 7\n"
      "  stack 1001001 30\n"
      "step one\n"
      "  on NET_SIC_load_complete\n"
      "  gain equip 5202 2009002 at bag 8 mode 21\n"
      "  update item 5001 1001001 count 12 at bag 0\n"
      "  count 5001 17 mode 2\n"
      "  remove 5001 left 4\n"
      "  remove 5101\n"
      "  money yuanbao 300 -50\n"
      "  change 5101 luck 3 attr 8 150\n"
      "  newness 5101 280\n"
      "  luck -3 -1 code 0\n"
      "  extend storage 30 code 5\n"
      "  refuse NET_SIC_equip 9\n";
  ScenarioError error;
  const auto s = parseScenario(text, error);
  ASSERT_TRUE(s) << error.line << ": " << error.message;
  const testserver::Inventory& inv = *s->entry->inventory;
  const auto& potion = inv.containers.at(testserver::kBag).at(0);
  EXPECT_EQ(potion.serial, 5001);
  EXPECT_EQ(potion.count, 15);
  EXPECT_EQ(potion.bind, 2);
  EXPECT_EQ(potion.useTimes, 3);
  EXPECT_EQ(potion.createMode, 7);
  EXPECT_FALSE(potion.equip);
  // The text says "at 5 0": a container may be given by number as well as by name, and 5 is the
  // worn equipment.
  const auto& sword = inv.containers.at(testserver::kWorn).at(0);
  EXPECT_TRUE(sword.equip);
  EXPECT_EQ(sword.luck, -2);
  EXPECT_EQ(sword.quality, 3);
  EXPECT_EQ(sword.rating, 77);
  EXPECT_EQ(sword.holes, 2);
  EXPECT_EQ(sword.consolidate, 4);
  // There is room for five gems; the two given come first and the rest stay 0.
  EXPECT_EQ(sword.gems, (std::array<uint32_t, 5>{11, 12, 0, 0, 0}));
  EXPECT_EQ(sword.attributes, (std::vector<std::pair<int32_t, int64_t>>{{8, 120}, {9, -40}}));
  // The line names no count, so a single item is meant.
  EXPECT_EQ(inv.containers.at(testserver::kMounts).at(1).count, 1);
  // 3000000000 is beyond a signed 32-bit number, so the purse needs the wider type.
  EXPECT_EQ(inv.purses.gold, 3000000000);
  EXPECT_EQ(inv.purses.honour, 12);
  EXPECT_EQ(inv.purses.bindYuanbao, 7);
  EXPECT_EQ(inv.stackLimit(1001001), 30);

  const auto& a = s->steps.at(0).actions;
  ASSERT_EQ(a.size(), 11u);
  EXPECT_EQ(a[0].kind, Action::Gain);
  // The "gain" and "update" lines both fill the item record and are told apart by this flag.
  EXPECT_FALSE(a[0].update);
  EXPECT_TRUE(a[0].item.equip);
  EXPECT_EQ(a[0].item.createMode, 21);
  EXPECT_TRUE(a[1].update);
  EXPECT_EQ(a[1].item.count, 12);
  EXPECT_EQ(a[2].kind, Action::Count);
  EXPECT_EQ(a[2].value, 17);
  // The count itself is in value; index is borrowed for the mode.
  EXPECT_EQ(a[2].index, 2) << "the create mode";
  EXPECT_EQ(a[3].kind, Action::Remove);
  // What remains after the removal is stored, not the amount taken.
  EXPECT_EQ(a[3].value, 4);
  EXPECT_EQ(a[4].value, 0) << "nothing left when not given";
  EXPECT_EQ(a[5].purse, testserver::Purse::Yuanbao);
  EXPECT_EQ(a[5].change, -50);
  // Only the properties named in the line are to change. The set records them, because a value in
  // the item record could otherwise not be told from a default.
  EXPECT_EQ(a[6].given, (std::set<std::string>{"luck", "attr"}));
  EXPECT_EQ(a[6].item.luck, 3);
  EXPECT_EQ(a[7].index, 280);
  EXPECT_EQ(a[8].value, -3);
  // The two numbers of a luck line are the new luck in value and the difference in change, both of
  // which may be negative.
  EXPECT_EQ(a[8].change, -1);
  EXPECT_EQ(a[9].index, 1) << "the storage";
  EXPECT_EQ(a[9].code, 5u);
  EXPECT_EQ(a[10].text, "NET_SIC_equip");
  EXPECT_EQ(a[10].code, 9u);
}

TEST(Scenario, TheSkillLinesRead) {
  ScenarioError error;
  // The role block gives the skills already known, and the step the ones taught, raised or
  // forgotten later. The refusal of NET_SIC_skill in the last line relies on the skills being
  // there.
  const auto s = parseScenario(
      "role\n  map 1 at 1 1\n  skill 1 level 1 cooldown 800\n"
      "  skill 10106 level 3 cooldown 1500 proficiency 7\n"
      "monster 8002\n  type 3101\n"
      "step a\n  on X\n  teach 10102 level 1 proficiency 2 cooldown 1200\n"
      "  upgrade 10106 level 4\n  forget 1\n  levelup 10106 code 24\n  follow 8005\n"
      "  follow none\n  pet resting\n  pet fighting\n  cast 8002 skill 101 far\n"
      "  refuse NET_SIC_skill 5\n",
      error);
  ASSERT_TRUE(s) << error.line << ": " << error.message;
  ASSERT_TRUE(s->entry->skills);
  const testserver::SkillBook& book = *s->entry->skills;
  ASSERT_EQ(book.size(), 2u);
  // The id joins type and level as type * 100 + level, so 10106 at level 3 gives 1010603. Two
  // digits are left for the level, which fits the limit of 99 that the fault table names.
  EXPECT_EQ(book.at(10106).id(), 1010603u);
  EXPECT_EQ(book.at(10106).proficiency, 7);
  EXPECT_EQ(book.at(10106).cooldown, 1500u);
  EXPECT_EQ(book.at(1).cooldown, 800u);
  const auto& a = s->steps.at(0).actions;
  ASSERT_EQ(a.size(), 10u);
  EXPECT_EQ(a[0].kind, Action::Teach);
  EXPECT_EQ(a[0].skill.id(), 1010201u);
  EXPECT_EQ(a[0].skill.cooldown, 1200u);
  EXPECT_EQ(a[1].kind, Action::Upgrade);
  EXPECT_EQ(a[1].skill.level, 4);
  EXPECT_EQ(a[2].kind, Action::Forget);
  EXPECT_EQ(a[3].code, 24u);
  EXPECT_EQ(a[4].id, 8005u);
  // "follow none" is stored as the largest 32-bit id, so it cannot be mistaken for following
  // creature 0.
  EXPECT_EQ(a[5].id, 0xFFFFFFFFu);
  // Resting is 1 and fighting is 0.
  EXPECT_EQ(a[6].value, 1);
  EXPECT_EQ(a[7].value, 0);
  EXPECT_TRUE(a[8].far);
  // A cast keeps the skill in code.
  EXPECT_EQ(a[8].code, 101u);
  EXPECT_EQ(a[9].kind, Action::Refuse);
}

TEST(Scenario, TheLootLinesRead) {
  ScenarioError error;
  // The monster has one drop with a count and no place, and one with a place and the other
  // options, so both the defaults and the given values are seen.
  const auto s = parseScenario(
      "role\n  map 10 at 1 1\n"
      "monster 8002\n  type 3101\n  at 8 6\n  drop 6001 1001001 count 2\n"
      "  drop 6002 2009001 at 9 6 free quality 3 equip\n"
      "step a\n  on X\n  ground 6101 1001002 count 3 at 6 6 map 11 free\n  ground 6102 7 at 2 2\n"
      "  vanish 6101 6102\n  slag 7301 at 6 7 count 3 map 11\n  slag 7301 remove\n  slags\n"
      "  announce 2001001 map 12 at 30 40\n  refuse NET_SIC_role_pickup_item 13\n",
      error);
  ASSERT_TRUE(s) << error.line << ": " << error.message;
  const auto& drops = s->drops.at(8002);
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(drops[0].count, 2);
  // When placed is false, the tile of the record says nothing and the drop belongs where the
  // monster lies.
  EXPECT_FALSE(drops[0].placed) << "where the monster lies";
  EXPECT_FALSE(drops[0].free);
  EXPECT_TRUE(drops[1].placed);
  EXPECT_EQ(drops[1].tile, (Tile{9, 6}));
  EXPECT_TRUE(drops[1].free);
  EXPECT_EQ(drops[1].quality, 3);
  EXPECT_FALSE(drops[0].equip);
  EXPECT_TRUE(drops[1].equip) << "picked up as new equipment";
  const auto& a = s->steps.at(0).actions;
  ASSERT_EQ(a.size(), 8u);
  EXPECT_EQ(a[0].kind, Action::Ground);
  EXPECT_EQ(a[0].serial, 6101);
  EXPECT_EQ(a[0].typeId, 1001002u);
  EXPECT_EQ(a[0].count, 3);
  EXPECT_EQ(a[0].id, 11u);
  EXPECT_TRUE(a[0].free);
  // Zero stands for a line without a map, which is why the fault table refuses "map 0" when it is
  // written out.
  EXPECT_EQ(a[1].id, 0u) << "the role's map";
  // One item is assumed when the line gives no count.
  EXPECT_EQ(a[1].count, 1);
  EXPECT_EQ(a[2].serials, (std::vector<int64_t>{6101, 6102}));
  EXPECT_EQ(a[3].kind, Action::Slag);
  EXPECT_EQ(a[3].value, 3);
  // The target tile is in the same field that a change of map uses.
  EXPECT_EQ(a[3].to, (Tile{6, 7}));
  // "slag 7301 remove" becomes a kind of its own, so no special count has to mean removal.
  EXPECT_EQ(a[4].kind, Action::SlagRemove);
  EXPECT_EQ(a[5].kind, Action::Slags);
  EXPECT_EQ(a[6].kind, Action::Announce);
  // An announcement holds the item type in code and the map in id.
  EXPECT_EQ(a[6].code, 2001001u);
  EXPECT_EQ(a[6].id, 12u);
  EXPECT_EQ(a[7].kind, Action::Refuse);
  EXPECT_EQ(a[7].code, 13u) << "a pick-up refusal needs no inventory";
}

TEST(Scenario, AFaultNamesItsLine) {
  const struct {
    const char* text;
    int line;
    const char* message;
  } cases[] = {
      {"# first\nwalk 1 from 1 1 to 2 2\n", 2,
       "'walk' outside a role, player, creature or step block"},
      {"step a\n  on X\n  at 1 1\n", 3, "step 'a' waits for one thing only"},
      {"step a\n  on X\n  walk 9001 from 1 1\n", 3, "expected 'walk ID from X Y to X Y'"},
      {"step a\n  walk 1 from 1 1 to 2 2\nstep b\n  on X\n", 1, "step 'a' waits for nothing"},
      {"step a\n  on X\nstep a\n  on Y\n", 3, "a second step 'a'"},
      {"role\n  hp 10 5\n", 2, "expected 'hp HP MAX, 0 <= HP <= MAX, MAX > 0'"},
      {"role\n  level 3\n", 1, "the role block has no map"},
      {"role\n  map 10 at 1 1\n  speed 150 0\n", 3, "expected 'speed WALK RUN'"},
      {"role\n  map 10 at 1 1\n  damage -1\n", 3, "expected 'damage N, N >= 0'"},
      {"step a\n  on X\n  firsthurt 7001 9001\n", 3, "expected 'firsthurt ID by ID'"},
      {"step a\n  on X 0\n", 2, "expected 'on MESSAGE [N]'"},
      {"step a\n  on X\n  attribute 150 3\n", 3, "attribute 150 is not one of 0 to 149"},
      {"step a\n  on X\n  json {\"ID\": 1}\n", 3, "not a JSON object with a text \"MsgName\""},
      {"step a\n  on X\n  fly 9001\n", 3, "'fly' is not a wait or an action"},
      {"step a\n  on X\n  flood 0\n", 3, "expected 'flood N, 1 <= N <= 1000000'"},
      {"step a\n  on X\n  flood 1000001\n", 3, "expected 'flood N, 1 <= N <= 1000000'"},
      {"step a\n  on X\n  stream\n", 3, "expected 'stream ID'"},
      {"step a\n  on X\n  notice # none\n", 3, "expected 'notice TEXT, at most 255 UTF-16 units'"},
      {"step a\n  on X\n  notice \xE5\x9F\n", 3,
       "expected 'notice TEXT, at most 255 UTF-16 units'"},
      {"player 9001\n  speed -1\n", 2, "expected 'speed PIXELS'"},
      {"player nine\n", 1, "expected 'player ID'"},
      {"player 9001\n  sex girl\n", 2, "expected 'sex man|woman'"},
      {"player 9001\n  name Li-n\n", 2, "expected 'name WORD, letters and digits, at most 31'"},
      {"player 9001\n  name Lin Mei\n", 2, "expected 'name WORD, letters and digits, at most 31'"},
      {"player 9001\n  name aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\n", 2,
       "expected 'name WORD, letters and digits, at most 31'"},
      {"step a # the label\n  on X\n\n  leave\n", 4, "expected 'leave ID...'"},
      {"step a\n  on X\n  map 11 at 4\n", 3, "expected 'map ID at X Y [face FX FZ]'"},
      {"step a\n  at 10001 5\n", 2, "expected 'at X Y'"},
      {"monster 7001\n  level 3\n", 1, "the block of 7001 has no type"},
      {"player 7001\nnpc 7001\n", 2, "a second block of 7001"},
      {"gather 7001\n  type 5\nplayer 7001\n", 3, "a second block of 7001"},
      {"npc 7001\n  owner 9001\n", 2, "only a monster has an owner"},
      {"monster 7001\n  speed 3\n", 2, "'speed' is not a line of a creature block"},
      {"monster 7001\n  at 1\n", 2, "expected 'at X Y [face FX FZ]'"},
      {"step a\n  on X\n  appear 7001\nmonster 7002\n  type 1\n", 3,
       "no monster, npc or gather block of 7001"},
      {"step a\n  on X\n  buff role add 1 2\n", 3,
       "expected 'buff ID add|update TYPE LEFT MAX, or buff ID remove TYPE'"},
      {"step a\n  on X\n  buff 9001 drop 1\n", 3,
       "expected 'buff ID add|update TYPE LEFT MAX, or buff ID remove TYPE'"},
      {"step a\n  on X\n  say 9001 # none\n", 3,
       "expected 'say ID TEXT, at most 255 UTF-16 units'"},
      {"step a\n  on X\n  message NET-X\n", 3, "expected 'message NAME FIELD...'"},
      {"step a\n  on X\n  message M u8:256\n", 3, "field 'u8:256' is not TYPE:VALUE of its type"},
      {"step a\n  on X\n  message M i32\n", 3, "field 'i32' is not TYPE:VALUE of its type"},
      {"step a\n  on X\n  message M u16:role\n", 3,
       "field 'u16:role' is not TYPE:VALUE of its type"},
      {"step a\n  on X\n  message M hex:0f0\n", 3, "field 'hex:0f0' is not TYPE:VALUE of its type"},
      {"step a\n  on X\n  message M char[2]:abc\n", 3,
       "field 'char[2]:abc' is not TYPE:VALUE of its type"},
      {"step a\n  on X\n  message M utf16[0]:a\n", 3,
       "field 'utf16[0]:a' is not TYPE:VALUE of its type"},
      {"step a\n  on X\n  message M u64:1\n", 3, "field 'u64:1' is not TYPE:VALUE of its type"},
      // The inventory's lines.
      {"role\n  map 1 at 1 1\n  bag 40\n", 3, "expected 'bag N storage N'"},
      {"role\n  map 1 at 1 1\n  bag 4 storage 2\n  item 5001 7 count 0 at bag 0\n", 4,
       "expected 'item SERIAL TYPE [count N] at CONTAINER SLOT [OPTION...]'"},
      {"role\n  map 1 at 1 1\n  bag 4 storage 2\n  item 5001 7 at pocket 0\n", 4,
       "expected 'item SERIAL TYPE [count N] at CONTAINER SLOT [OPTION...]'"},
      {"role\n  map 1 at 1 1\n  bag 4 storage 2\n  item 5001 7 at bag 0 luck 2\n", 4,
       "option 'luck' is not one of the record's"},
      {"role\n  map 1 at 1 1\n  bag 4 storage 2\n  equip 5001 7 at equip 0 gems 1 2 3 4 5 6\n", 4,
       "gems ID..., 1 to 5 ids"},
      {"role\n  map 1 at 1 1\n  bag 4 storage 2\n  equip 5001 7 at equip 0 attr 8\n", 4,
       "attr ATTRIBUTE VALUE ..."},
      {"role\n  map 1 at 1 1\n  bag 4 storage 2\n  item 5001 7 at bag 0\n  item 5001 8 at bag 1\n",
       5, "a second record of serial 5001"},
      {"role\n  map 1 at 1 1\n  bag 4 storage 2\n  item 5001 7 at bag 0\n  item 5002 8 at bag 0\n",
       5, "slot 0 of container 1 holds a record already"},
      {"role\n  map 1 at 1 1\n  item 5001 7 at bag 3\n  bag 3 storage 2\n", 3,
       "slot 3 is past the end of container 1"},
      {"role\n  map 1 at 1 1\n  purse gold\n", 3,
       "expected 'purse gold|bindgold|yuanbao|bindyuanbao|honour N ...'"},
      {"role\n  map 1 at 1 1\n  stack 1001001 0\n", 3, "expected 'stack TYPE N, N >= 1'"},
      {"step a\n  on X\n  gain 5201 7 at bag 0\n", 3, "expected 'gain item|equip ...'"},
      {"step a\n  on X\n  money silver 1 1\n", 3,
       "expected 'money gold|bindgold|yuanbao|bindyuanbao|honour BALANCE CHANGE'"},
      {"step a\n  on X\n  luck 200 1\n", 3, "expected 'luck CURRENT CHANGE [code N]'"},
      {"step a\n  on X\n  extend purse 4\n", 3, "expected 'extend bag|storage N [code C]'"},
      {"step a\n  on X\n  refuse NET_SIC_move 9\n", 3,
       "expected 'refuse REQUEST CODE, an inventory, use, stall, trade, market, mall or team "
       "request or NET_SIC_skill and a code other than 0'"},
      {"step a\n  on X\n  refuse NET_SIC_equip 0\n", 3,
       "expected 'refuse REQUEST CODE, an inventory, use, stall, trade, market, mall or team "
       "request or NET_SIC_skill and a code other than 0'"},
      {"step a\n  on X\n  use potion 1001001 hp\n", 3,
       "expected 'use potion TYPE hp N mp N (either or both)'"},
      {"step a\n  on X\n  use potion 1001001 sp 5\n", 3,
       "expected 'use potion TYPE hp N mp N (either or both)'"},
      {"step a\n  on X\n  change 5101\n", 3, "expected 'change SERIAL PROPERTY...'"},
      {"role\n  map 1 at 1 1\nstep a\n  on X\n  count 5001 3\n", 5,
       "an inventory line needs the role block's inventory"},
      // The skills' lines.
      {"role\n  map 1 at 1 1\n  skill 10106 level 100\n", 3,
       "expected 'TYPE level N [proficiency P] [cooldown MS], 0 <= N <= 99'"},
      {"role\n  map 1 at 1 1\n  skill 10106 level 1 range 3\n", 3,
       "expected 'TYPE level N [proficiency P] [cooldown MS], 0 <= N <= 99'"},
      {"role\n  map 1 at 1 1\n  skill 1 level 1\n  skill 1 level 2\n", 4,
       "a second skill of type 1"},
      {"step a\n  on X\n  upgrade 10106 level 2 cooldown 5\n", 3,
       "expected 'TYPE level N [proficiency P], 0 <= N <= 99'"},
      {"step a\n  on X\n  levelup 10106 24\n", 3, "expected 'levelup TYPE code C'"},
      {"step a\n  on X\n  pet asleep\n", 3, "expected 'pet fighting|resting'"},
      {"step a\n  on X\n  cast 8002 skill 101 near\n", 3, "expected 'cast ID skill S [far]'"},
      {"step a\n  on X\n  refuse NET_SIC_skill 9\n", 3,
       "a skill line needs the role block's skills"},
      {"role\n  map 1 at 1 1\n  skill 1 level 1\nstep a\n  on X\n  cast 8002 skill 101\n", 6,
       "no monster block of 8002"},
      // The loot's lines.
      {"monster 8002\n  type 1\n  drop 6001\n", 3,
       "expected 'drop SERIAL TYPE [count N] [at X Y] [free] [quality Q] [equip]'"},
      {"monster 8002\n  type 1\n  drop 6001 7 count 0\n", 3,
       "expected 'drop SERIAL TYPE [count N] [at X Y] [free] [quality Q] [equip]'"},
      {"monster 8002\n  type 1\n  drop 6001 7 mine\n", 3,
       "expected 'drop SERIAL TYPE [count N] [at X Y] [free] [quality Q] [equip]'"},
      {"npc 8101\n  type 1\n  drop 6001 7\n", 3, "only a monster drops items"},
      {"monster 8002\n  type 1\n  drop 6001 7\nstep a\n  on X\n  ground 6001 8 at 1 1\n", 6,
       "a second item of serial 6001"},
      {"step a\n  on X\n  ground 6001 8 at 1 1 map 0\n", 3,
       "expected 'ground SERIAL TYPE [count N] at X Y [map ID] [free], a map other than 0'"},
      {"step a\n  on X\n  ground 6001 8\n", 3,
       "expected 'ground SERIAL TYPE [count N] at X Y [map ID] [free], a map other than 0'"},
      {"step a\n  on X\n  vanish\n", 3, "expected 'vanish SERIAL...'"},
      {"step a\n  on X\n  slag 7301 at 1 1 count 65536\n", 3,
       "expected 'slag ID at X Y count N [map ID], 0 <= N <= 65535, or slag ID remove'"},
      {"step a\n  on X\n  slag 7301 remove now\n", 3,
       "expected 'slag ID at X Y count N [map ID], 0 <= N <= 65535, or slag ID remove'"},
      {"step a\n  on X\n  slags 3\n", 3, "expected 'slags'"},
      {"step a\n  on X\n  announce 2001001 at 1 1\n", 3, "expected 'announce TYPE map ID at X Y'"},
      {"step a\n  on X\n  refuse NET_SIC_role_pickup_item 14\n", 3,
       "expected 'refuse NET_SIC_role_pickup_item CODE, 1 <= CODE <= 13'"},
      {"step a\n  on X\n  refuse NET_SIC_role_pickup_item 0\n", 3,
       "expected 'refuse NET_SIC_role_pickup_item CODE, 1 <= CODE <= 13'"},
      {"step a\n  on X\n  mall goods 101 1001001 price 10\n", 3,
       "expected 'mall goods ID TYPE sheet S price P [sale SP from FROM to TO] [shelf FROM TO] "
       "[pay K] [index N]'"},
      {"clock 2025 13 1 0 0 0\n", 1,
       "expected 'clock YEAR MONTH DAY HOUR MINUTE SECOND, a year from 2000 to 2063'"},
      {"clock 2025 6 1 0 0 0\nclock 2025 6 1 0 0 0\n", 2, "a second clock line"},
      {"step a\n  on X\n  growth result wings 0 value 3\n", 3,
       "expected 'growth result xf|wings|sw|qh|strengthen|lingbao CODE [value N] [for ID], a value "
       "only for xf, sw, qh and strengthen'"},
      {"step a\n  on X\n  growth errortext\n", 3,
       "expected 'growth errortext TEXT, 1 to 511 bytes of GBK'"},
      {"step a\n  on X\n  growth report slot 0 1\n", 3,
       "expected 'growth report [xf N] [xfvalue N] [shenwei N] [gongxun N] [soul N] [jinghua A B C "
       "D E] [slot POS SOUL STRENGTHEN]... [for ID], at most 20 slots'"},
  };
  for (const auto& c : cases) {
    ScenarioError error;
    // Nothing is returned for a faulty text, not even the blocks read before the fault.
    EXPECT_FALSE(parseScenario(c.text, error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    // The whole message is compared, so changing a form's wording in the parser means changing it
    // in this table as well.
    EXPECT_EQ(error.message, c.message) << c.text;
  }
  // Tries the length limit of a notice from both sides. The letter x takes one UTF-16 unit, so 255
  // of them must read and 256 must not.
  for (size_t units : {255u, 256u}) {
    ScenarioError error;
    const std::string text = "step a\n  on X\n  notice " + std::string(units, 'x') + "\n";
    EXPECT_EQ(parseScenario(text, error).has_value(), units == 255) << units;
  }
}

// The team's lines need no inventory; a line of no team form names its
// line and the forms.
TEST(Scenario, TheTeamLinesReadWithoutAnInventory) {
  // Each line stands alone in a step, behind a role block that has a map but no bag. The names
  // carried here, such as Kai or Zed, belong to ids without a player block, so a team line needs
  // none.
  const char* good[] = {"team answer accept 9003 Kai level 5 hp 100 100",
                        "team answer silent 9003 Kai level 5 hp 100 100",
                        "team ask 9002 9004 Zed level 6 hp 90 100",
                        "team online 9001",
                        "team offline 9001",
                        "team at 9001 11 12 5",
                        "team level 9001 22",
                        "team id",
                        "team near 9005 Bob level 30 members 3",
                        "team near empty"};
  for (const char* line : good) {
    ScenarioError error;
    // The text ends without a line feed, so this also shows that the last line is read without
    // one.
    EXPECT_TRUE(
        parseScenario(std::string("role\n  map 1 at 1 1\nstep a\n  on X\n  ") + line, error))
        << line << ": " << error.message;
  }
  // The faults are of different kinds: an unknown word after "answer", fields left out, a number
  // that "team id" does not take, and a nearby leader with the id 0.
  const char* bad[] = {"team answer maybe 9003 Kai level 5 hp 100 100",
                       "team ask 9002 9004",
                       "team at 9001 11 12",
                       "team id 7",
                       "team near 0 Nobody level 1 members 1",
                       "team near"};
  for (const char* line : bad) {
    ScenarioError error;
    EXPECT_FALSE(parseScenario(std::string("step a\n  on X\n  ") + line, error)) << line;
    // These texts have no role block, so the tested line is the third, after step and on.
    EXPECT_EQ(error.line, 3) << line;
    // Searching backwards from position 0 can match at the very start and nowhere else, so this
    // tests a prefix. The rest of the long list of forms is left open.
    EXPECT_EQ(error.message.rfind("expected 'team invite|apply ID NAME", 0), 0u) << error.message;
  }
}

// The chat's lines need no inventory; a bad one names its form.
TEST(Scenario, TheChatLinesReadWithoutAnInventory) {
  // Hearsay is tried at both ends: with a speaker, four numbers, a channel and a guild, and with
  // "none" in place of the speaker and no extras. The two refusals at the end show that chat
  // requests may be refused without an inventory.
  const char* good[] = {"chat say 9001 4 hello all",
                        "chat whisper 9001 psst",
                        "chat reply 9001 away now",
                        "chat announce The gate opens",
                        "chat hearsay 11 9001 3 0 0 0 channel 1 guild Wolves",
                        "chat hearsay 5 none 1 2 3 4",
                        "chat marquee Sale",
                        "chat shutdown 30",
                        "refuse NET_SIC_role_char 30",
                        "refuse NET_SIC_role_char_secret 1"};
  for (const char* line : good) {
    ScenarioError error;
    EXPECT_TRUE(
        parseScenario(std::string("role\n  map 1 at 1 1\nstep a\n  on X\n  ") + line, error))
        << line << ": " << error.message;
  }
  // Unlike the team's lines, a chat line is answered with the form of its own word, so each row
  // brings the start of the form it expects. An unknown word such as "shout" gets the list of
  // words instead. The channel 256 is refused, a whisper needs an id and not a name, and hearsay
  // needs four numbers after the speaker and a name after "guild".
  const struct {
    const char* line;
    const char* form;
  } bad[] = {{"chat say 9001 4", "chat say ID CHANNEL TEXT"},
             {"chat say 9001 256 hi", "chat say ID CHANNEL TEXT"},
             {"chat whisper Lin psst", "chat whisper ID TEXT"},
             {"chat shutdown soon", "chat shutdown SECONDS"},
             {"chat hearsay 5 9001 1 2 3", "chat hearsay TYPE"},
             {"chat hearsay 5 9001 1 2 3 4 guild", "chat hearsay TYPE"},
             {"chat shout hi", "chat say|whisper"}};
  for (const auto& c : bad) {
    ScenarioError error;
    EXPECT_FALSE(parseScenario(std::string("step a\n  on X\n  ") + c.line, error)) << c.line;
    EXPECT_EQ(error.line, 3) << c.line;
    // The form is compared from the start of the message together with its opening "expected '",
    // so a form merely mentioned further on would not pass.
    EXPECT_EQ(error.message.rfind(std::string("expected '") + c.form, 0), 0u) << error.message;
  }
}

}  // namespace
