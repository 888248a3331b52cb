// The world's scenario text: the sample file and every line form read, and
// each fault named with its line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "BuildSettings.h"
#include "testserver/Scenario.h"

namespace {

using testserver::Action;
using testserver::parseScenario;
using testserver::ScenarioError;
using testserver::Tile;

std::string sampleText() {
  std::ifstream in(std::string(build_settings::kSourceDir) + "/data/sample/world.scenario");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Scenario, TheSampleReadsAsItsStepsInOrder) {
  ScenarioError error;
  const auto s = parseScenario(sampleText(), error);
  ASSERT_TRUE(s) << error.line << ": " << error.message;
  ASSERT_TRUE(s->entry);
  EXPECT_EQ(s->entry->mapId, 10u);
  EXPECT_EQ(s->entry->tile, (Tile{5, 5}));
  EXPECT_EQ(testserver::centreX(s->entry->tile), 264);
  EXPECT_EQ(testserver::centreZ(s->entry->tile), 176);
  EXPECT_EQ(s->entry->walkSpeed, 150);
  EXPECT_EQ(s->entry->runSpeed, 150);
  ASSERT_EQ(s->players.size(), 2u);
  EXPECT_EQ(s->players.at(9002).record.level, 20);
  EXPECT_EQ(s->players.at(9002).record.maxHp, 500);
  EXPECT_EQ(s->players.at(9001).name, u"Lin");
  std::vector<std::string> labels;
  for (const auto& step : s->steps) labels.push_back(step.label);
  EXPECT_EQ(labels,
            (std::vector<std::string>{"arrive", "asked", "walk", "revive", "portal", "lake"}));
  EXPECT_EQ(s->steps[2].wait.tile, (Tile{12, 5}));
  EXPECT_EQ(s->steps[4].wait.tile, (Tile{34, 6}));
  EXPECT_EQ(s->steps[4].actions.at(0).kind, Action::MapChange);
  EXPECT_EQ(s->steps[4].actions.at(0).id, 11u);
  EXPECT_EQ(s->steps[4].actions.at(0).to, (Tile{4, 4}));
}

TEST(Scenario, EveryLineFormReads) {
  const char* text =
      "role\n"
      "  map 10 at 5 5\n"
      "  hp 80 100\n"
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
  EXPECT_EQ(s->players.at(9001).speed, 120);
  EXPECT_EQ(s->players.at(9001).name, u"Lin2");
  EXPECT_EQ(s->players.at(9001).record.maxHp, 100) << "a player's default";
  const auto& one = s->steps.at(0);
  EXPECT_EQ(one.wait.message, "NET_SIC_load_complete");
  EXPECT_EQ(one.wait.occurrence, 2);
  ASSERT_EQ(one.actions.size(), 8u);
  EXPECT_EQ(one.actions[0].kind, Action::Trigger);
  EXPECT_EQ(one.actions[0].model, 7);
  EXPECT_EQ(one.actions[0].line, 9);
  EXPECT_EQ(one.actions[1].kind, Action::Run);
  EXPECT_EQ(one.actions[2].faceX, 1);
  EXPECT_EQ(one.actions[3].value, -5);
  EXPECT_EQ(one.actions[3].id, 0xFFFFFFFFu) << "no source";
  EXPECT_EQ(one.actions[4].attributes,
            (std::vector<std::pair<int32_t, int64_t>>{{8, 1200}, {9, 880}}));
  EXPECT_EQ(one.actions[5].change, 400);
  EXPECT_EQ(one.actions[6].text, "{\"MsgName\": \"SdkInfo\", \"ID\": \"#1\"}");
  EXPECT_EQ(one.actions[7].kind, Action::Notice);
  EXPECT_EQ(one.actions[7].text, "城主 上线");
  EXPECT_EQ(s->steps.at(1).wait.occurrence, 0);
  const auto& two = s->steps.at(1).actions;
  ASSERT_EQ(two.size(), 3u);
  EXPECT_EQ(two[1].kind, Action::Flood);
  EXPECT_EQ(two[1].value, 10000);
  EXPECT_EQ(two[2].kind, Action::Stream);
  EXPECT_EQ(two[2].id, 9001u);
}

TEST(Scenario, AFaultNamesItsLine) {
  const struct {
    const char* text;
    int line;
    const char* message;
  } cases[] = {
      {"# first\nwalk 1 from 1 1 to 2 2\n", 2, "'walk' outside a role, player or step block"},
      {"step a\n  on X\n  at 1 1\n", 3, "step 'a' waits for one thing only"},
      {"step a\n  on X\n  walk 9001 from 1 1\n", 3, "expected 'walk ID from X Y to X Y'"},
      {"step a\n  walk 1 from 1 1 to 2 2\nstep b\n  on X\n", 1, "step 'a' waits for nothing"},
      {"step a\n  on X\nstep a\n  on Y\n", 3, "a second step 'a'"},
      {"role\n  hp 10 5\n", 2, "expected 'hp HP MAX, 0 <= HP <= MAX, MAX > 0'"},
      {"role\n  level 3\n", 1, "the role block has no map"},
      {"role\n  map 10 at 1 1\n  speed 150 0\n", 3, "expected 'speed WALK RUN'"},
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
      {"player 9001\n  name Li-n\n", 2, "expected 'name WORD, letters and digits, at most 31'"},
      {"player 9001\n  name Lin Mei\n", 2, "expected 'name WORD, letters and digits, at most 31'"},
      {"player 9001\n  name aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\n", 2,
       "expected 'name WORD, letters and digits, at most 31'"},
      {"step a # the label\n  on X\n\n  leave\n", 4, "expected 'leave ID...'"},
      {"step a\n  on X\n  map 11 at 4\n", 3, "expected 'map ID at X Y [face FX FZ]'"},
      {"step a\n  at 10001 5\n", 2, "expected 'at X Y'"},
  };
  for (const auto& c : cases) {
    ScenarioError error;
    EXPECT_FALSE(parseScenario(c.text, error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_EQ(error.message, c.message) << c.text;
  }
  for (size_t units : {255u, 256u}) {
    ScenarioError error;
    const std::string text = "step a\n  on X\n  notice " + std::string(units, 'x') + "\n";
    EXPECT_EQ(parseScenario(text, error).has_value(), units == 255) << units;
  }
}

}  // namespace
