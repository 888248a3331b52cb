// The floating combat numbers over the real digit pictures: a page from
// the package builder's page writer, a sheet naming its frames with the
// yellow 7 left out, the label pool in a head-bar layer of the test's
// scene, the engine's actions driven by tick(dt) and its random generator
// with a fixed seed.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Effect/CEffectFont.h"
#include "Effect/EffectFontCache.h"
#include "Effect/EffectFontManager.h"
#include "Effect/EffectSources.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/base/Random.h"
#include "platform/engine/nodes/Layer.h"
#include "platform/engine/sprites/SpriteBatchNode.h"
#include "platform/engine/sprites/SpriteFrameCache.h"
#include "support/EngineFixture.h"
#include "support/NumberPictures.h"
#include "support/TempFolder.h"

using engine::Vec2;

namespace {

constexpr uint32_t kSeed = 20261229;
constexpr const char* kLeftOut = "fonts/yellow/7.png";
const Vec2 kRole(500, 300);

class HeadBarLayer : public EffectMapSource {
 public:
  void addWorldChild(engine::Node*, int, int) override {}
  void addBloodChild(engine::Node* node, int, int) override { layer->addChild(node); }
  float getMaxZOrderAtPoint(const Vec2&) const override { return 0; }
  Vec2 getMapForTitle(const CCMapPoint&) const override { return {}; }
  std::optional<int> getBufferEffectID(int) override { return std::nullopt; }
  engine::Node* layer = nullptr;
};

std::vector<std::string> glyphsOf(const CEffectFont* label) { return label->getGlyphNames(); }

// Each quad's left edge in the batch.
std::vector<float> leftsOf(const CEffectFont* label) {
  std::vector<float> lefts;
  for (const auto& quad : label->getBatch()->getQuads()) lefts.push_back(quad.bl.vertices.x);
  return lefts;
}

class FloatingNumbers : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    numberpics::write(m_res.path(), kLeftOut);
    m_paths = files()->getSearchPaths();
    files()->setSearchPaths({m_res.path()});
    m_map.layer = engine::Layer::create();
    scene()->addChild(m_map.layer);
    setEffectMap(&m_map);
    AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(EAutoGame_Hurt, 1);
    fonts()->initLabelCache();
    // The texture is the process's from its first label on; a fresh
    // director dropped the sheet, which lies on that texture again.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        "fonts/fontnumbers.plist", pool()->freeLabels().front()->getBatch()->getTexture());
    engine::Random::seed(kSeed);
    // 30 in a fresh process; more once a test of this process grew it.
    m_labels = pooled();
  }
  void TearDown() override {
    fonts()->initLabelCache();
    fonts()->SetCritWord(1);
    setEffectMap(nullptr);
    files()->setSearchPaths(m_paths);
    EngineTest::TearDown();
  }
  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
  static EffectFontManager* fonts() { return EffectFontManager::getInstance(); }
  static EffectFontCache* pool() { return EffectFontCache::getInstance(); }
  static size_t pooled() { return pool()->freeLabels().size() + pool()->usedLabels().size(); }
  static CEffectFont* lastShown() {
    return pool()->usedLabels().empty() ? nullptr : pool()->usedLabels().back();
  }
  // The two draws a number makes for its start offset.
  static Vec2 drawsAfterSeed() {
    engine::Random::seed(kSeed);
    const int r1 = engine::Random::rand() % 10;
    const int r2 = engine::Random::rand() % 10;
    engine::Random::seed(kSeed);
    return Vec2(static_cast<float>(r1), static_cast<float>(r2));
  }
  // Frames of 1/60 s until no number is on screen; false after 10 s.
  static bool allEnded() {
    for (int i = 0; i < 600 && !pool()->usedLabels().empty(); ++i) tick(1.0f / 60);
    return pool()->usedLabels().empty();
  }

  TempFolder m_res;
  std::vector<std::string> m_paths;
  HeadBarLayer m_map;
  size_t m_labels = 0;
};

// The minus sign (8 px) and the digits 1 to 4 (11 to 14 px), each glyph
// followed by -4: lefts 0, 8-4, 4+11-4, 11+12-4, 19+13-4; width 28+14-4.
TEST_F(FloatingNumbers, DamageLaysOutTheSignAndDigitsOverlappingAndCentred) {
  fonts()->hpChangeEffect(-1234, -1, kRole, 7, Vec2(1, 0));
  CEffectFont* label = lastShown();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(glyphsOf(label), (std::vector<std::string>{"fonts/yellow/-.png", "fonts/yellow/1.png",
                                                       "fonts/yellow/2.png", "fonts/yellow/3.png",
                                                       "fonts/yellow/4.png"}));
  EXPECT_EQ(leftsOf(label), (std::vector<float>{0, 4, 11, 19, 28}));
  EXPECT_EQ(label->getBatch()->getPositionX(), -19);
  EXPECT_EQ(label->getContentSize(), engine::Size(38, 16));
  EXPECT_EQ(label->getParent(), m_map.layer);
  EXPECT_EQ(label->getLocalZOrder(), 8);
  EXPECT_FLOAT_EQ(label->getScale(), 0.6f);
  EXPECT_TRUE(label->isVisible());
}

// The attacker to the right of the role or straight below it sends the
// number left; every other side, and no attacker, right.
TEST_F(FloatingNumbers, TheNumberDriftsAwayFromTheAttackersSide) {
  const struct {
    Vec2 dir;  // from the attacker to the role
    float side;
  } cases[] = {{{1, 0}, 1}, {{-1, 0}, -1}, {{0, 1}, -1},   {{0, -1}, 1},
               {{0, 0}, 1}, {{3, 5}, 1},   {{-3, -5}, -1}, {{-0.5f, 9}, -1}};
  for (const auto& c : cases) {
    const Vec2 r = drawsAfterSeed();
    fonts()->hpChangeEffect(-120, -1, kRole, 0, c.dir);
    CEffectFont* label = lastShown();
    ASSERT_NE(label, nullptr);
    const Vec2 start = kRole + Vec2(40 * c.side + r.x, 50 + r.y);
    EXPECT_EQ(label->getPosition(), start) << c.dir.x << "," << c.dir.y;
    ASSERT_TRUE(allEnded());
    EXPECT_EQ(label->getPosition(), start + Vec2(60 * c.side, 60)) << c.dir.x << "," << c.dir.y;
  }
  const EffectFontManager::HPChangeInfo* kept = fonts()->style(-1);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->beginPos, Vec2(40, 50)) << "mirrored on a copy";
  EXPECT_EQ(kept->endPos, Vec2(60, 60));
}

// Healing has the plus sign; a critical hit the critical word first; a
// script's type its own word; a type without a style shows nothing.
TEST_F(FloatingNumbers, EachTypeShowsItsStyle) {
  fonts()->SetCustomHPChange(3, "white", 0, Vec2(0, 0), Vec2(0, 10));
  const struct {
    int64_t value;
    int16_t type;
    std::vector<std::string> glyphs;  // none: no label is taken
  } cases[] = {
      {0, 0, {"fonts/green/+.png", "fonts/green/0.png"}},
      {-5, 1, {"fonts/words/words_1.png", "fonts/red/-.png", "fonts/red/5.png"}},
      {-5, 3, {"fonts/words/words_3.png", "fonts/white/-.png", "fonts/white/5.png"}},
      {-5, 9, {}},
  };
  for (const auto& c : cases) {
    fonts()->hpChangeEffect(c.value, c.type, kRole, 0, Vec2(1, 0));
    if (c.glyphs.empty()) {
      EXPECT_TRUE(pool()->usedLabels().empty()) << c.type;
      EXPECT_TRUE(m_map.layer->getChildren().empty());
      continue;
    }
    ASSERT_EQ(pool()->usedLabels().size(), 1u) << c.type;
    EXPECT_EQ(glyphsOf(lastShown()), c.glyphs) << c.type;
    fonts()->initLabelCache();
  }
  fonts()->SetCritWord(20);
  fonts()->hpChangeEffect(-5, 1, kRole, 0, Vec2(1, 0));
  ASSERT_NE(lastShown(), nullptr);
  EXPECT_EQ(glyphsOf(lastShown()).front(), "fonts/words/words_20.png");
}

// A missing yellow 7 is left out; its spacing still counts.
TEST_F(FloatingNumbers, AMissingDigitKeepsItsSpacing) {
  fonts()->hpChangeEffect(-172, -1, kRole, 0, Vec2(1, 0));
  CEffectFont* label = lastShown();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(glyphsOf(label), (std::vector<std::string>{"fonts/yellow/-.png", "fonts/yellow/1.png",
                                                       "fonts/yellow/2.png"}));
  EXPECT_EQ(leftsOf(label), (std::vector<float>{0, 4, 7}));
  EXPECT_EQ(label->getContentSize().width, 15);
}

TEST_F(FloatingNumbers, TheExtremeValuesTakeAllTheirDigits) {
  const struct {
    int64_t value;
    std::string sign, digits;
  } cases[] = {{std::numeric_limits<int64_t>::min(), "-", "9223372036854775808"},
               {std::numeric_limits<int64_t>::max(), "+", "9223372036854775807"}};
  CEffectFont* label = CEffectFont::create();
  ASSERT_NE(label, nullptr);
  for (const auto& c : cases) {
    label->setTextNumber(c.value, "red", 0, 0);
    std::vector<std::string> expected = {"fonts/red/" + c.sign + ".png"};
    for (char d : c.digits) expected.push_back(std::string("fonts/red/") + d + ".png");
    EXPECT_EQ(glyphsOf(label), expected);
    EXPECT_EQ(label->getBatch()->getTotalQuads(), 20u);
  }
}

TEST_F(FloatingNumbers, TheMissWordWaitsAndFades) {
  fonts()->missEffect(kRole, 4, 7001);
  CEffectFont* label = lastShown();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(glyphsOf(label), (std::vector<std::string>{"fonts/words/words_2.png"}));
  EXPECT_EQ(label->getPosition(), kRole + Vec2(0, 120));
  EXPECT_EQ(label->roleId, 7001u);
  EXPECT_EQ(label->getLocalZOrder(), 5);
  tick(0.2f);
  EXPECT_EQ(label->getOpacity(), 255);
  tick(1.29f);
  EXPECT_EQ(lastShown(), label) << "on screen until 1.5 s";
  EXPECT_LT(label->getOpacity(), 10);
  tick(0.02f);
  EXPECT_TRUE(pool()->usedLabels().empty());
  EXPECT_FALSE(label->isVisible());
  EXPECT_EQ(label->getParent(), nullptr);
}

// It grows to full size at 0.4 s, then shrinks and fades until 1.0 s; a
// label that faded shows again at full opacity when it is taken next.
TEST_F(FloatingNumbers, TheNumberGrowsShrinksFadesAndReturnsAtOneSecond) {
  fonts()->hpChangeEffect(-120, -1, kRole, 0, Vec2(1, 0));
  CEffectFont* label = lastShown();
  ASSERT_NE(label, nullptr);
  tick(0.4f);
  EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
  EXPECT_EQ(label->getOpacity(), 255);
  tick(0.59f);
  EXPECT_EQ(lastShown(), label);
  EXPECT_NEAR(label->getScale(), 0.8f, 0.01f);
  EXPECT_LT(label->getOpacity(), 10);
  tick(0.02f);
  EXPECT_TRUE(pool()->usedLabels().empty());
  EXPECT_EQ(pool()->freeLabels().back(), label);
  EXPECT_EQ(label->getParent(), nullptr);
  EXPECT_EQ(label->getNumberOfRunningActions(), 0u);

  const size_t ahead = pool()->freeLabels().size() - 1;
  for (size_t i = 0; i < ahead; ++i) fonts()->hpChangeEffect(-1, -1, kRole, 0, Vec2(1, 0));
  fonts()->hpChangeEffect(-1, -1, kRole, 0, Vec2(1, 0));
  ASSERT_EQ(lastShown(), label) << "the pool hands its labels out in turn";
  EXPECT_EQ(label->getOpacity(), 255);
}

TEST_F(FloatingNumbers, The31stNumberBuildsALabelThePoolKeeps) {
  ASSERT_GE(m_labels, size_t{EffectFontCache::kLabels});
  EXPECT_EQ(pool()->freeLabels().size(), m_labels);
  for (size_t i = 0; i < m_labels; ++i) fonts()->hpChangeEffect(-1, -1, kRole, 0, Vec2(1, 0));
  EXPECT_TRUE(pool()->freeLabels().empty());
  fonts()->hpChangeEffect(-1, -1, kRole, 0, Vec2(1, 0));
  EXPECT_EQ(pool()->usedLabels().size(), m_labels + 1);
  EXPECT_EQ(m_map.layer->getChildrenCount(), m_labels + 1);
  ASSERT_TRUE(allEnded());
  EXPECT_EQ(pool()->freeLabels().size(), m_labels + 1);
}

// The map change empties the head-bar layer: the labels lose their parent
// and their actions, so they never return by themselves. The next numbers
// take them back before the pool would grow.
TEST_F(FloatingNumbers, LabelsCutByAMapChangeAreTakenBackBeforeThePoolGrows) {
  for (size_t i = 0; i < m_labels; ++i) fonts()->hpChangeEffect(-1, -1, kRole, 0, Vec2(1, 0));
  m_map.layer->removeAllChildren();
  ticks(120, 1.0f / 60);
  EXPECT_EQ(pool()->usedLabels().size(), m_labels) << "cut off";
  for (size_t i = 0; i < m_labels; ++i) fonts()->hpChangeEffect(-1, -1, kRole, 0, Vec2(1, 0));
  EXPECT_EQ(pooled(), m_labels) << "no label built";
  EXPECT_EQ(pool()->usedLabels().size(), m_labels);
  EXPECT_EQ(m_map.layer->getChildrenCount(), m_labels);
  for (const CEffectFont* label : pool()->usedLabels()) {
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getNumberOfRunningActions(), 1u);
  }
  ASSERT_TRUE(allEnded());
  EXPECT_EQ(pool()->freeLabels().size(), m_labels);
}

// Opening the world again takes every label back at once and sets the
// built-in styles over a script's.
TEST_F(FloatingNumbers, AReopenedWorldTakesEveryLabelBack) {
  for (int i = 0; i < 5; ++i) fonts()->hpChangeEffect(-i, -1, kRole, 0, Vec2(1, 0));
  fonts()->missEffect(kRole, 0, 7001);
  fonts()->SetCustomHPChange(-1, "white", 0, Vec2(), Vec2());
  fonts()->initLabelCache();
  EXPECT_TRUE(pool()->usedLabels().empty());
  EXPECT_EQ(pool()->freeLabels().size(), m_labels);
  EXPECT_EQ(m_map.layer->getChildrenCount(), 0u);
  for (const CEffectFont* label : pool()->freeLabels()) {
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
  }
  ASSERT_NE(fonts()->style(-1), nullptr);
  EXPECT_EQ(fonts()->style(-1)->fontKey, "yellow");
}

TEST_F(FloatingNumbers, WithTheDamageNumbersSwitchedOffNothingIsTaken) {
  AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(EAutoGame_Hurt, 0);
  fonts()->hpChangeEffect(-120, -1, kRole, 0, Vec2(1, 0));
  fonts()->missEffect(kRole, 0, 7001);
  EXPECT_EQ(pool()->freeLabels().size(), m_labels);
  EXPECT_TRUE(pool()->usedLabels().empty());
  EXPECT_EQ(m_map.layer->getChildrenCount(), 0u);
}

}  // namespace
