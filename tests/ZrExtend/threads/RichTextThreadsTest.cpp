// Rich texts with pictures, nine-slices and line frames built while their
// packages decode on the real loader threads and paint at the start of
// later frames: every picture stands where its size from the package
// index puts it, before and after its page arrives, and appended text
// keeps one frame per line, laid out as one setString of the whole. The
// builder's pictures are 6 x 7 (their frames 4 x 3 in a larger source).
// Run under the tsan preset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLogic/ZrAnimationCache.h"
#include "Texture/CZPKDataMgr.h"
#include "ZrExtend/CZPKData.h"
#include "ZrExtend/CZPKDataElement.h"
#include "support/Eventually.h"
#include "support/LoaderThreadsTest.h"
#include "support/RichTextFakes.h"

namespace {

constexpr float kFont = 20;  // 10 a character, 25 a line
constexpr float kFrameTime = 0.05f;
constexpr int64_t kStill = 200100010001001;
constexpr int64_t kSequence = 200100010002001;
constexpr int64_t kNine = 200100010003001;
constexpr int64_t kFrame = 200100010001059;

class RichTextThreads : public testzpk::LoaderThreadsTest {
 protected:
  void addPackages() override {
    std::vector<int64_t> nine;
    for (int i = 0; i < 9; ++i) nine.push_back(kNine + i);
    site->add(testzpk::package(20, 2001,
                               {testzpk::pageWith(0, 16, 8, {kStill, kFrame}),
                                testzpk::pageWith(1, 16, 8, {kSequence, kSequence + 1}),
                                testzpk::pageWith(2, 64, 8, nine)}),
              testzpk::At::Local);
  }

  MultiText* text(const std::string& markup) {
    MultiText* rich = MultiText::create(engine::Color3B(255, 255, 255), int(kFont), 100);
    scene()->addChild(rich);
    rich->setString(markup);
    return rich;
  }
  // The package is loaded, every paint has run and the pictures show.
  bool settle(const std::vector<MultiText*>& texts) {
    CZPKData* package = ZrAnimationCache::getInstance()
                            ->searchZPKDataElement(std::to_string(kStill), true)
                            ->getZPKData();
    return tickUntil([&] {
      // The pictures poll their pages once per frame of some length.
      CZPKDataMgr::hInstance()->update(kFrameTime);
      tick(kFrameTime);
      if (!package->isStatusOK() || !painted()) return false;
      for (const MultiText* t : texts)
        if (!picturesShown(t)) return false;
      return true;
    });
  }
};

TEST_F(RichTextThreads, PicturesStandByTheirIndexSizeBeforeAndAfterTheirPagesArrive) {
  const std::string still = std::to_string(kStill);
  const struct {
    std::string markup;
    std::string tree;
    float cur;
  } cases[] = {
      {"<Image=" + still + ">", "[0,0: P@3,3]", 6},
      {"ab<Image=" + std::to_string(kSequence) + ",0,8,6>", "[0,0: 'ab'@0 P@24,3]", 28},
      {"ab<Image=" + std::to_string(kNine) + ",9,40,20|Text,hi,12,(255,0,0),4,5|Image," + still +
           ",6,7>",
       "[0,0: 'ab'@0 N@20]", 60},
      {"abcdefghi<Image=" + std::to_string(kNine) + ",9,40,20>", "[0,22: 'abcdefghi'@0][0,0: N@0]",
       40},
  };
  std::vector<MultiText*> texts;
  for (const auto& c : cases) texts.push_back(text(c.markup));
  std::vector<std::string> before;
  for (MultiText* t : texts) before.push_back(dumpRichText(t, kFont));
  ASSERT_TRUE(settle(texts)) << "the pages did not all arrive";
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(cases[i].markup);
    EXPECT_EQ(before[i], cases[i].tree);
    EXPECT_EQ(dumpRichText(texts[i], kFont), cases[i].tree);
    EXPECT_EQ(texts[i]->m_fCurLenth, cases[i].cur);
  }
  // The nine-slice's segments: a label left-aligned and centred on its
  // point in the colour given, and a picture in its natural size.
  engine::Node* nine = texts[2]->getChildByTag(10)->getChildByTag(11);
  ZrLabel* label = nullptr;
  CLuaNode* inner = nullptr;
  for (engine::Node* child : nine->getChildren()) {
    if (auto* l = dynamic_cast<ZrLabel*>(child)) label = l;
    if (auto* p = dynamic_cast<CLuaNode*>(child); p && p->getLocalZOrder() == 2) inner = p;
  }
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "hi");
  EXPECT_EQ(label->getColor(), engine::Color3B(255, 0, 0));
  EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0, 0.5f));
  EXPECT_EQ(label->getPosition(), engine::Vec2(4, 5));
  EXPECT_EQ(label->getLocalZOrder(), 1);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->getPosition(), engine::Vec2(6, 7));
  EXPECT_EQ(inner->getLocalZOrder(), 2);
  EXPECT_EQ(inner->getContentSize(), engine::Size(6, 7));
}

TEST_F(RichTextThreads, APictureAddedPastTheWidthMovesButCountsItsWidthBefore) {
  MultiText* rich = text("abcdefghij");
  rich->AddPic(std::to_string(kStill));
  ASSERT_TRUE(settle({rich}));
  EXPECT_EQ(dumpRichText(rich, kFont), "[0,10: 'abcdefghij'@0][0,0: P@3,3]");
  EXPECT_EQ(rich->GetTruthLenth(), 106);
  EXPECT_EQ(rich->m_fCurLenth, 6);
}

TEST_F(RichTextThreads, AppendedCentredLinesKeepOneFrameAndStandAsOneSetString) {
  const std::string head = "<*BackColor;10,20,30;>ab";
  const std::string chunk = "cdefghij";
  for (int calls : {1, 2, 10}) {
    SCOPED_TRACE(calls);
    MultiText* appended = text(head);
    appended->SetDir(1, 2);
    for (int i = 0; i < calls; ++i) appended->AddString(chunk);
    std::string whole = head;
    for (int i = 0; i < calls; ++i) whole += chunk;
    MultiText* once = text(whole);
    once->SetDir(1, 2);
    ASSERT_TRUE(settle({appended, once}));
    EXPECT_EQ(dumpRichText(appended, kFont), dumpRichText(once, kFont));
    EXPECT_EQ(appended->getContentSize(), once->getContentSize());
    // The frame counts in the line's width: a full line of 100 and its
    // frame of 6 centre at -53.
    EXPECT_EQ(appended->getChildByTag(10)->getPositionX(), -53);
    for (engine::Node* line : appended->getChildren()) {
      int frames = 0;
      for (engine::Node* e : line->getChildren()) frames += e->getLocalZOrder() == 0;
      EXPECT_EQ(frames, 1);
    }
  }
}

}  // namespace
