// The effects as the world plays them: real roles and role manager on a
// table map (support/RoleTest.h), whose world layer the items join through
// the test's map face; the buffer rows of the real map manager; the effect
// tables of a "skilleffect" database the data builder made from the CSV
// sources in fixtures/; packages from the package builder, loaded before
// the test by running their stages by hand (or decoded on the real loader
// threads while it runs), with an animation table; skill table rows
// entered as the loader enters them; real sound effects. Each test's end
// takes the roles and the map's items away and checks that the manager
// then holds no item.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "BuildSettings.h"
#include "Effect/CEffectItem.h"
#include "Effect/CEffectManager.h"
#include "Effect/CEffectSkill.h"
#include "Effect/CEffectSkillBuffer.h"
#include "Effect/EffectSources.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/ZrAnimationCache.h"
#include "Map/MapInfoDB.h"
#include "Map/MapManager.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/CZPKDataElement.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"
#include "support/PackageSite.h"
#include "support/RoleTest.h"
#include "support/SkillBook.h"
#include "support/SoundEffects.h"

namespace testeffect {

// Package 6001: a directional sequence of five frames for each direction
// digit but 6; 6002: the five buffer phases, five frames each; 6003: a
// three-frame projectile, a still picture whose name has no direction
// variant at all, and a picture whose name is too short for a direction
// digit.
constexpr const char* kDirectional = "600100001001";
constexpr int kMissingDirection = 5;  // digit 6
constexpr int64_t kStill = 600300019001;
constexpr int64_t kShortName = 999;
constexpr int kDirectionalMs = 50;
constexpr int kBufferMs = 40;
constexpr int kBulletMs = 100;           // not in the animation table
constexpr float kMapTop = 100 * 32 + 1;  // the map's height + 1

// Skills of the test's skill table rows, by effect group.
enum Skill {
  kFire = 300,
  kBolt = 301,
  kArrow = 302,
  kFast = 303,
  kTouch = 304,
  kBody = 305,
  kStillSkill = 306,
  kSlow = 307,
};
constexpr int kNoGroup = 399;  // a skill whose effect group is not in the table
constexpr int kCharge = 1010701;

// Buffers of the buffer table, by their effect group's rows.
enum Buffer {
  kAllPhases = 1000,
  kLoopOnly = 1001,
  kStartOnly = 1002,
  kEndAndBeat = 1003,
  kBeatAndSecond = 1004,
  kNoEnd = 1005,
};

inline std::string fixture(const std::string& name) {
  std::ifstream in(std::string(build_settings::kSourceDir) + "/tests/Effect/fixtures/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::vector<int64_t> sequence(int64_t first, int n) {
  std::vector<int64_t> names;
  for (int i = 0; i < n; ++i) names.push_back(first + i);
  return names;
}

// The map face over the table map's layers; buffers from the map manager.
class TestEffectMap : public EffectMapSource {
 public:
  explicit TestEffectMap(testrole::TableMap& map) : m_map(map) {}
  void addWorldChild(engine::Node* node, int zOrder, int tag) override {
    m_map.addWorldChild(node, zOrder, tag);
  }
  void addBloodChild(engine::Node* node, int zOrder, int tag) override {
    m_map.addBloodChild(node, zOrder, tag);
  }
  float getMaxZOrderAtPoint(const engine::Vec2&) const override { return kMapTop; }
  engine::Vec2 getMapForTitle(const CCMapPoint& tile) const override {
    const engine::Size size = m_map.getTileSize();
    return {static_cast<float>(tile._X) * size.width, static_cast<float>(tile._Y) * size.height};
  }
  std::optional<int> getBufferEffectID(int bufferId) override {
    const stuDBBuffer* row = MapManager::getInstance()->getBufferForDB(bufferId);
    if (!row) return std::nullopt;
    return row->effectid;
  }

 private:
  testrole::TableMap& m_map;
};

class EffectTest : public testrole::RoleTest {
 protected:
  void SetUp() override {
    RoleTest::SetUp();
    MapManager::getInstance();  // made first: it registers its own faces
    setRoleMap(&map);
    setEffectMap(&effectMap);
    writeTables();
    if (threaded())
      loader = std::make_unique<testzpk::CountingQueues>();
    else
      loader = std::make_unique<testzpk::ManualQueues>();
    site = std::make_unique<testzpk::PackageSite>(*loader);
    using testzpk::package;
    using testzpk::pageWith;
    std::vector<packbuilder::Page> directions;
    for (int digit = 1; digit <= 8; ++digit)
      if (digit != kMissingDirection + 1)
        directions.push_back(pageWith(static_cast<uint8_t>(directions.size()), 32, 8,
                                      sequence(600100000001 + digit * 1000, 5)));
    site->add(package(60, 6001, directions), testzpk::At::Local);
    std::vector<packbuilder::Page> phases;
    for (int phase = 1; phase <= 5; ++phase)
      phases.push_back(pageWith(static_cast<uint8_t>(phase - 1), 32, 8,
                                sequence(600200000001 + phase * 1000, 5)));
    site->add(package(60, 6002, phases), testzpk::At::Local);
    site->add(package(60, 6003,
                      {pageWith(0, 32, 8,
                                {600300001001, 600300001002, 600300001003, kStill, kShortName})}),
              testzpk::At::Local);
    site->open();
    databuilder::DataBuilder animations;
    EXPECT_TRUE(animations.addCsv("Animation", "name:TEXT,time:INTEGER,kindadd:INTEGER\n6001," +
                                                   std::to_string(kDirectionalMs) + ",0\n6002," +
                                                   std::to_string(kBufferMs) + ",0\n") &&
                animations.write(site->writable.file("DB/Animation.db"), build_settings::kDataKey))
        << animations.error();
    ZrAnimationCache::getInstance()->readDBPublic();
    if (!threaded()) {
      for (int64_t first : {600100001001, 600200001001, 600300001001})
        element(first)->getSpriteFrame();
      static_cast<testzpk::ManualQueues&>(*loader).runAll();
    }
    effects()->readDB();
    const std::pair<int, const char*> groups[] = {
        {kFire, "fire"},       {kBolt, "bolt"},     {kArrow, "arrow"},      {kFast, "fast"},
        {kTouch, "touch"},     {kBody, "body"},     {kStillSkill, "still"}, {kSlow, "slow"},
        {kNoGroup, "nothing"}, {kCharge, "charge"},
    };
    testskills::forgetBook();
    for (const auto& [id, group] : groups) {
      SkillTypeData row = testskills::row(id);
      row.strEffectName = group;
      testskills::addSkillType(row);
    }
    sounds = std::make_unique<TestSoundEffects>(
        std::initializer_list<int>{501, 502, 503, 504, 505, 506, 507});
  }

  void TearDown() override {
    for (CEffectItem* item : m_held) item->release();
    RoleManager::destroyInstance();
    roles = RoleManager::getInstance();
    effects()->removeAllSkillEffect(true);
    map.worldLayer()->removeAllChildren();
    frames(3, 0);
    EXPECT_EQ(effects()->registeredCount(), 0u) << "every item was released";
    testskills::forgetBook();
    sounds.reset();
    director()->reset();  // the nodes go before the packages they use
    if (threaded()) ZrAnimationCache::getInstance()->stop();
    site.reset();
    setEffectMap(nullptr);
    RoleTest::TearDown();
  }

  // One frame as the world scene runs it: roles, engine, then the
  // manager's release of ended items.
  void frame(float dt) {
    roles->update(dt);
    director()->tick(dt);
    effects()->update(dt);
  }
  void frames(int n, float dt) {
    for (int i = 0; i < n; ++i) frame(dt);
  }
  // Frames until the condition holds; the number of frames run, or -1
  // after `limit` frames.
  template <class Condition>
  int framesUntil(Condition done, float dt, int limit = 400) {
    for (int n = 0; n <= limit; ++n) {
      if (done()) return n;
      frame(dt);
    }
    return -1;
  }

  static CEffectManager* effects() { return CEffectManager::getInsatance(); }

  // A new item of a skill group's slot, held by the test to its end.
  CEffectItem* item(const std::string& group, int slot) {
    return hold(CEffectItem::create(effects()->getSkillEffectItem(group, slot)));
  }
  CEffectItem* hold(CEffectItem* item) {
    if (item) {
      item->retain();
      m_held.push_back(item);
    }
    return item;
  }
  // The items now in the map's world layer.
  std::vector<CEffectItem*> worldItems() const {
    std::vector<CEffectItem*> items;
    for (engine::Node* child : map.worldLayer()->getChildren())
      if (auto* item = dynamic_cast<CEffectItem*>(child)) items.push_back(item);
    return items;
  }
  static bool shown(const CEffectItem* item) {
    return item->getArmature() && item->getArmature()->isVisible();
  }
  static CZPKDataElement* element(int64_t name) {
    return ZrAnimationCache::getInstance()->searchZPKDataElement(std::to_string(name), true);
  }
  // The index in the five-frame sequence from `first` of the frame the
  // item's animation shows; -1 for none (or another picture).
  static int frameOf(const CEffectItem* item, int64_t first) {
    if (!item->getArmature()) return -1;
    for (int i = 0; i < 5; ++i) {
      CZPKDataElement* e = element(first + i);
      if (e && item->getArmature()->getSpriteFrame() ==
                   static_cast<engine::SpriteFrame*>(e->getSpriteFrame()))
        return i;
    }
    return -1;
  }

  // The packages decode on the real loader threads, and nothing is loaded
  // before the test begins.
  virtual bool threaded() const { return false; }

  TestEffectMap effectMap{map};
  std::unique_ptr<CThreadQueues> loader;
  std::unique_ptr<testzpk::PackageSite> site;
  std::unique_ptr<TestSoundEffects> sounds;

 private:
  std::vector<CEffectItem*> m_held;

  void writeTables() {
    static bool written = false;
    if (written) return;
    written = true;
    std::filesystem::create_directories(data().file("DB"));
    databuilder::DataBuilder tables;
    EXPECT_TRUE(tables.addCsv("skilleffect", fixture("skilleffect.csv")) &&
                tables.addCsv("buffereffect", fixture("buffereffect.csv")) &&
                tables.write(data().file("DB/skilleffect.db"), build_settings::kDataKey))
        << tables.error();
    databuilder::DataBuilder buffers;
    EXPECT_TRUE(buffers.addCsv("Buffer", fixture("Buffer.csv")) &&
                buffers.write(data().file("DB/Buffer.db"), build_settings::kDataKey))
        << buffers.error();
  }
};

}  // namespace testeffect
