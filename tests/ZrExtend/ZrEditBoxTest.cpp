// The edit box over package nine-patches, pressed through the engine's
// touch input and typed into through the stand-in keyboard: when Lua hears
// the text, the text it hears (as the box holds it), its translate entries
// with the script host, and the keyboard notifications.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZrExtend/ZrEditBox.h"
#include "ZrExtend/ZrScale9Sprite.h"
#include "support/ControlPictures.h"

using engine::Size;
using engine::Vec2;
using engine::ui::EditBox;

namespace {

// A global because the function registered with Lua captures nothing and so has no other way to
// reach the box.
ZrEditBox* g_dropped = nullptr;  // the box DropBox takes out of the scene

// Defines a recording Lua function named Enter before each test, so a box made here has something
// to call from its first press.
class ZrEditBoxes : public controls::ControlTest {
 protected:
  void SetUp() override {
    controls::ControlTest::SetUp();
    run("Recorders('Enter')");
  }
  // A 200 x 40 box around (300, 300) calling Enter.
  ZrEditBox* box(engine::Node* parent = nullptr) {
    // Each background is a sprite of its own, even though all three show the same picture.
    ZrEditBox* b = ZrEditBox::create(Size(200, 40), ZrScale9Sprite::create(controls::kEdit),
                                     ZrScale9Sprite::create(controls::kEdit),
                                     ZrScale9Sprite::create(controls::kEdit));
    b->setPosition(Vec2(300, 300));
    b->SetLuaClickEvent("Enter");
    (parent ? parent : scene())->addChild(b);
    return b;
  }
  // Builds the text that a recorded call should have, such as Enter(handle,old).
  std::string entered(const ZrEditBox* b, const std::string& text) {
    return "Enter(" + handle(b) + "," + text + ")";
  }
};

TEST_F(ZrEditBoxes, APressThatEndsCallsOnceWithTheTextHeldThen) {
  ZrEditBox* b = box();
  EXPECT_EQ(b->GetNodeType(), NT_Edit);
  b->setText("old");
  // A press and its release make one call, and the text sent is the one held before the keyboard
  // opens.
  input()->tap(1, Vec2(300, 300));
  EXPECT_EQ(calls(), std::vector<std::string>{entered(b, "old")});
  EXPECT_TRUE(b->isKeyboardOpen()) << "the keyboard opens after the call";
  // Goes to the box whose keyboard is open and is appended to its text, giving "old new". Lua
  // learns of it only at the next press.
  EditBox::typeText(" new");
  EXPECT_EQ(calls().size(), 1u) << "typing calls nothing";
  input()->tap(1, Vec2(300, 300));
  EXPECT_EQ(calls(), (std::vector<std::string>{entered(b, "old"), entered(b, "old new")}));

  clearCalls();
  input()->touchBegan(1, Vec2(300, 300));
  // The box ends at y = 320, so 400 is well outside. Leaving it already ends the press and makes
  // the call, and the release that follows must not make a second one.
  input()->touchMoved(1, Vec2(300, 400));
  EXPECT_EQ(calls(), std::vector<std::string>{entered(b, "old new")})
      << "the finger leaving the box brings the normal look back";
  input()->touchEnded(1, Vec2(300, 400));
  EXPECT_EQ(calls().size(), 1u);
}

TEST_F(ZrEditBoxes, TheNormalLookWithoutAPressOrWithoutAFunctionCallsNothing) {
  ZrEditBox* b = box();
  // Enabling the box brings its normal look back just as the end of a press does, so the look
  // alone must not be taken for a press.
  b->setEnabled(false);
  b->setEnabled(true);
  EXPECT_EQ(calls(), std::vector<std::string>{}) << "enabled again";

  // With no function set the tap calls nothing, but it must still clear the mark of the press.
  // Otherwise naming Enter again and re-enabling the box would send a late call for that old tap.
  b->SetLuaClickEvent("");
  input()->tap(1, Vec2(300, 300));
  b->SetLuaClickEvent("Enter");
  EXPECT_EQ(b->GetLuaClickEvent(), "Enter");
  b->setEnabled(false);
  b->setEnabled(true);
  EXPECT_EQ(calls(), std::vector<std::string>{}) << "the press without a function was cleared";
}

TEST_F(ZrEditBoxes, LuaHearsTheTypedTextAsTheBoxHoldsItWholeCharactersUpToTheMaximum) {
  const std::string replaced = "\xEF\xBF\xBD";
  struct Case {
    const char* what;
    // Counts characters, not bytes, and 0 means no limit. With 3, "ab" leaves room for one more,
    // so only the first of the two CJK characters is kept.
    int maxLength;
    // Each string is decoded by itself. Bytes of one character split over two strings are
    // therefore not joined, and each part is replaced separately.
    std::vector<std::string> typed;  // one delivery of the keyboard each
    std::string heard;
  };
  const Case cases[] = {
      {"CJK cut at three characters", 3, {"ab", "\xE4\xBD\xA0\xE5\xA5\xBD"}, "ab\xE4\xBD\xA0"},
      {"4-byte characters count one each",
       2,
       {"\xF0\x9F\x98\x80", "a", "\xF0\x9F\x98\x80"},
       "\xF0\x9F\x98\x80"
       "a"},
      {"no limit at 0",
       0,
       {"\xE4\xBD\xA0\xE5\xA5\xBD\xF0\x9F\x98\x80"},
       "\xE4\xBD\xA0\xE5\xA5\xBD\xF0\x9F\x98\x80"},
      {"a cut character from the keyboard is replaced",
       0,
       {"a\xE4\xBD", "b"},
       "a" + replaced + "b"},
      {"a character split over two deliveries is two replacements",
       0,
       {"\xF0\x9F\x98", "\x80"},
       replaced + replaced},
      {"a replacement counts one character", 2, {"\xFF\xFEz"}, replaced + replaced},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearCalls();
    ZrEditBox* b = box();
    b->setMaxLength(c.maxLength);
    input()->tap(1, Vec2(300, 300));
    // True is expected even when the limit drops the whole delivery, as with the third one in the
    // case limited to 2.
    for (const std::string& bytes : c.typed) EXPECT_TRUE(EditBox::typeText(bytes));
    // The tap that opened the keyboard has already called Enter, so that call is dropped and only
    // the one after typing is compared.
    clearCalls();
    input()->tap(1, Vec2(300, 300));
    EXPECT_EQ(calls(), std::vector<std::string>{entered(b, c.heard)});
    // Leaves the spot free for the box of the next case, which is made at the same position.
    b->removeFromParent();
  }
}

TEST_F(ZrEditBoxes, TheBoxsTranslateEntriesAreRegisteredAndDroppedWithIt) {
  ZrLayer* window = makeWindow("Chat", engine::Rect(0, 0, 400, 400));
  ZrEditBox* b = box(window->getMainFrame());
  // The entry list exists as soon as the box does, before any entry is added to it.
  ASSERT_NE(host->GetEditBoxTranslateEntry(b), nullptr) << "registered when made";
  host->AddEditBoxEntry(b, "[item]", "<item 7>");
  EXPECT_EQ(host->GetEditBoxTranslateEntry(b)->size(), 1u);
  window->removeFromParent();
  // Runs a frame so that references still held after the removal can go; the entries are dropped
  // on destruction, not on leaving the scene.
  tick(0);
  EXPECT_EQ(host->GetEditBoxTranslateEntry(b), nullptr) << "dropped when destroyed";
}

// The box is destroyed inside the call it makes itself, so nothing after that call may touch it.
TEST_F(ZrEditBoxes, AFunctionThatClosesTheBoxsWindowEndsThePressSafely) {
  lua->RegFunc("DropBox", [](lua_State*) {
    g_dropped->getParent()->removeFromParent();
    return 0;
  });
  // Records before dropping the box, because the handle and the text have to be read while it
  // still exists.
  run("function Enter(box, text) Record('Enter', box, text) DropBox() end");
  ZrLayer* window = makeWindow("Chat", engine::Rect(0, 0, 400, 400));
  g_dropped = box(window->getMainFrame());
  // Built before the tap, since the pointer no longer leads to a live box afterwards.
  const std::string expected = entered(g_dropped, "hi");
  g_dropped->setText("hi");
  tick(0);  // made in an earlier frame: the scene alone holds the window
  input()->tap(1, Vec2(300, 300));
  EXPECT_EQ(calls(), std::vector<std::string>{expected});
  // Asked of the class and not of the box, which is gone. Null also shows that no keyboard was
  // opened for it after the call.
  EXPECT_EQ(EditBox::getKeyboardBox(), nullptr) << "the box is gone with its keyboard";
}

TEST_F(ZrEditBoxes, KeyboardNotificationsWriteTheirNamesAndNoNormalBackgroundMakesNoBox) {
  ZrEditBox* b = box();
  // Starts after the box is made, so the captured text covers just the opening by the tap and the
  // closing by the call.
  testing::internal::CaptureStdout();
  input()->tap(1, Vec2(300, 300));
  b->closeKeyboard();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "keyboardWillShow\nkeyboardDidShow\nkeyboardWillHide\nkeyboardDidHide\n");
  // The first sprite is the normal background; without it create returns null instead of a box
  // with nothing to show.
  EXPECT_EQ(ZrEditBox::create(Size(200, 40), nullptr, nullptr, nullptr), nullptr);
}

}  // namespace
