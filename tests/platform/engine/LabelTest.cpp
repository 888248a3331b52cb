// Labels and their text metric: fixed advances (narrow for Latin, wide for
// CJK), line feeds and wrapping, the letter definitions that add up to the
// measured width, the two drawing paths, and the default font setting.
#include <gtest/gtest.h>

#include <string>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

using Labels = EngineTest;

TEST(TextMetric, AdvancesAreWholePointsNarrowOrWide) {
  struct Row {
    char32_t c;
    float size;
    int advance;
  };
  // A narrow character advances half the size and a wide one the whole size, both rounded down: at
  // 25 'A' gives 12, at 22.5 it gives 11 and '中' 22. Control characters and sizes of zero or less
  // give 0.
  const Row rows[] = {
      {U'A', 24, 12},    {U' ', 24, 12},     {U'中', 24, 24}, {U'あ', 24, 24}, {U'한', 24, 24},
      {U'，', 24, 24},   {U'Ａ', 24, 24},    {U'é', 24, 12},  {U'A', 25, 12},  {U'中', 25, 25},
      {U'A', 22.5f, 11}, {U'中', 22.5f, 22}, {U'\n', 24, 0},  {U'\t', 24, 0},  {0x7F, 24, 0},
      {0x20000, 24, 24}, {U'A', -3, 0},      {U'中', 0, 0},
  };
  for (const Row& r : rows)
    EXPECT_EQ(TextMetric::advance(r.c, r.size), r.advance)
        << std::hex << static_cast<uint32_t>(r.c) << " at " << r.size;
  // A line is 1.25 times the size, rounded down: 22.5 * 1.25 = 28.125 gives 28.
  EXPECT_EQ(TextMetric::lineHeight(24), 30);
  EXPECT_EQ(TextMetric::lineHeight(22.5f), 28);
}

TEST_F(Labels, MixedLatinAndCJKTextMeasuresTheSumOfItsAdvances) {
  struct Row {
    const char* text;
    float size;
    Size expected;
  };
  // The width is that of the widest line and the height counts every line, empty ones too. In the
  // fourth row the lines are 16 + 8 + 16 = 40 and 7 * 8 = 56 wide, and two lines of 20 make 40.
  // Empty text measures nothing at all, not one line's height.
  const Row rows[] = {
      {"Hello", 24, {60, 30}},          {"你好", 24, {48, 30}},    {"Lv.10 勇者", 20, {100, 25}},
      {"第1层\nfloor 1", 16, {56, 40}}, {"a\n\nbb", 10, {10, 36}}, {"", 24, {0, 0}},
  };
  // Both ways of creating a label must agree, since the metric depends on the text and size and
  // not on the font named.
  for (const Row& r : rows) {
    Label* label = Label::createWithTTF(r.text, "fonts/test.ttf", r.size);
    EXPECT_EQ(label->getContentSize(), r.expected) << r.text;
    Label* system = Label::createWithSystemFont(r.text, "Arial", r.size);
    EXPECT_EQ(system->getContentSize(), r.expected) << r.text;
  }
}

TEST_F(Labels, LetterDefinitionsAddUpToTheMeasuredWidth) {
  Label* label = Label::createWithTTF("金币 x99", "fonts/test.ttf", 18);
  FontAtlas* atlas = label->getFontAtlas();
  ASSERT_NE(atlas, nullptr);
  // Definitions exist just for characters prepared beforehand; 'Z' below was not, so its lookup
  // fails.
  atlas->prepareLetterDefinitions(label->getUTF32String());
  int sum = 0;
  for (char32_t c : label->getUTF32String()) {
    FontLetterDefinition d;
    ASSERT_TRUE(atlas->getLetterDefinitionForChar(c, d));
    EXPECT_EQ(d.height, 22);
    sum += d.xAdvance;
  }
  // Two wide characters of 18, then the space, 'x' and two digits at 9 each: 72 in all.
  EXPECT_EQ(sum, 18 + 18 + 9 * 4);
  EXPECT_EQ(static_cast<float>(sum), label->getContentSize().width);
  FontLetterDefinition unprepared;
  EXPECT_FALSE(atlas->getLetterDefinitionForChar(U'Z', unprepared));
}

TEST_F(Labels, DimensionsWrapLinesAndFixTheSize) {
  // Letters are 10 wide, so 45 holds four and the text takes three lines of 25. The label reports
  // the width it was given, not the 40 in use; a height of 0 leaves the height to the text.
  Label* label = Label::createWithTTF("abcdefghij", "fonts/test.ttf", 20, Size(45, 0));
  EXPECT_EQ(label->getContentSize(), Size(45, 75));  // 4, 4 and 2 letters
  label->setDimensions(0, 0);
  EXPECT_EQ(label->getContentSize(), Size(100, 25));
  label->setDimensions(200, 60);
  EXPECT_EQ(label->getContentSize(), Size(200, 60));
  label->setDimensions(0, 0);
  // A maximum line width wraps but doesn't fix the size: two letters fit in 25, the measured width
  // is 20, and five lines make 125.
  label->setMaxLineWidth(25);
  EXPECT_EQ(label->getContentSize(), Size(20, 125));
  // A character wider than the line still takes a line of its own.
  label->setString("中中");
  label->setMaxLineWidth(5);
  EXPECT_EQ(label->getContentSize(), Size(20, 50));
}

TEST_F(Labels, TextIsUtf8InAndUtf32OutAndInvalidTextIsRefused) {
  Label* label = Label::createWithTTF("旧", "fonts/test.ttf", 20);
  label->setString("新的 text");
  EXPECT_EQ(label->getString(), "新的 text");
  EXPECT_EQ(label->getUTF32String(), U"新的 text");
  // Counted in characters, not bytes: this text has 7 characters and 11 bytes of UTF-8.
  EXPECT_EQ(label->getStringLength(), 7);
  // C0 80 is an overlong form that UTF-8 forbids. The whole string is refused and the former text
  // stays.
  label->setString("bad \xC0\x80");
  EXPECT_EQ(label->getString(), "新的 text");
}

TEST_F(Labels, ChangingTheTTFSizeMeasuresAgain) {
  Label* label = Label::createWithTTF("ab", "fonts/test.ttf", 20);
  // This is a copy, so changing it has no effect on the label until setTTFConfig is called.
  TTFConfig config = label->getTTFConfig();
  EXPECT_EQ(config.fontFilePath, "fonts/test.ttf");
  config.fontSize = 40;
  EXPECT_TRUE(label->setTTFConfig(config));
  EXPECT_EQ(label->getContentSize(), Size(40, 50));
  EXPECT_EQ(label->getFontAtlas()->getFontSize(), 40);
  // A config without a font path is refused and the label keeps the size of 40 it had.
  EXPECT_FALSE(label->setTTFConfig(TTFConfig("", 10)));
  EXPECT_EQ(label->getRenderingFontSize(), 40);
}

// The TTF path draws the glyphs itself, with the outline program once an
// outline is on; the system-font path draws one text picture, a sprite
// child of the measured size.
TEST_F(Labels, TheTwoPathsDraw) {
  Label* ttf = Label::createWithTTF("ab", "fonts/test.ttf", 20);
  EXPECT_NE(ttf->getFontAtlas(), nullptr);
  EXPECT_EQ(ttf->getTextSprite(), nullptr);
  ttf->enableOutline(Color4B::BLACK, 2);
  EXPECT_EQ(ttf->getOutlineSize(), 2);
  EXPECT_EQ(ttf->getTTFConfig().outlineSize, 2);
  EXPECT_EQ(ttf->getGLProgram(),
            GLProgramCache::getInstance()->getGLProgram(GLProgram::LABEL_OUTLINE));

  // Set before the system label is made, so its picture is rendered at two pixels a point: 40 by
  // 25 points become a texture of 80 by 50.
  director()->setContentScaleFactor(2);
  Label* system = Label::createWithSystemFont("中文", "Arial", 20);
  EXPECT_EQ(system->getFontAtlas(), nullptr);
  Sprite* picture = system->getTextSprite();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->getParent(), system);
  EXPECT_EQ(picture->getContentSize(), Size(40, 25));
  EXPECT_EQ(picture->getTexture()->getPixelsWide(), 80);
  EXPECT_EQ(picture->getTexture()->getPixelsHigh(), 50);
  // Empty text takes the sprite away altogether, so no empty child is left to draw.
  system->setString("");
  EXPECT_EQ(system->getTextSprite(), nullptr);
  EXPECT_EQ(system->getChildrenCount(), 0u);

  scene()->addChild(ttf);
  // Text again, so that there is a picture to draw in the frame below.
  system->setString("x");
  scene()->addChild(system);
  tick(0);
  const auto& commands = director()->getRenderer()->getCommands();
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].kind, "Label");
  EXPECT_EQ(commands[1].kind, "Sprite");
  // The command belongs to the child sprite; the system-font label adds none of its own, which is
  // why two labels give two commands.
  EXPECT_EQ(commands[1].node, system->getTextSprite());
}

TEST_F(Labels, TheDefaultFontIsARecordedSettingThatCreateUses) {
  EXPECT_EQ(Label::getDefaultFontName(), "");
  Label::setDefaultFontName("fonts/Droid Sans Fallback.ttf");
  EXPECT_EQ(Label::getDefaultFontName(), "fonts/Droid Sans Fallback.ttf");
  // Created after the setting was changed, because create() takes the default font name in force
  // at that moment.
  Label* label = Label::create();
  EXPECT_EQ(label->getSystemFontName(), "fonts/Droid Sans Fallback.ttf");
  EXPECT_EQ(label->getSystemFontSize(), Label::DEFAULT_FONT_SIZE);
  EXPECT_EQ(label->getString(), "");
}

TEST_F(Labels, ATextPictureLargerThanADeviceTextureIsNotMade) {
  Label* label = Label::createWithSystemFont("x", "Arial", 20, Size(5000, 10));
  // The label still measures as asked when its picture can't be made; what is missing is the
  // sprite, so callers must allow for null.
  EXPECT_EQ(label->getContentSize(), Size(5000, 10));
  EXPECT_EQ(label->getTextSprite(), nullptr);
}

}  // namespace
