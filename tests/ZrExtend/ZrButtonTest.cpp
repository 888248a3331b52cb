// The game's button, pressed by touches through the engine's touch input:
// its pictures from a real package, its Lua click over real Lua, the list
// binding, blinking, and the voice buttons over the voice engine, whose
// results arrive at the next poll.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/UIScrollFrame.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrScale9Sprite.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "support/ServerLink.h"
#include "support/ZrButtonFixture.h"

using engine::Size;
using engine::Vec2;

namespace {

using buttons::element;

class Buttons : public buttons::ButtonTest {
 protected:
  void SetUp() override {
    ButtonTest::SetUp();
    run("Recorders('Clicked')");
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
  }
  // The chat lines the server received since the last look, as "<text>
  // <channel> <destination>", once everything sent before has arrived.
  std::vector<std::string> said() {
    const uint32_t marker = message_id_crc(testnet::ServerLink::kMarker);
    const auto markers = [&] {
      const auto r = link.conn().received();
      return std::count_if(r.begin(), r.end(),
                           [&](const testnet::Bytes& b) { return testserver::id_of(b) == marker; });
    };
    const auto before = markers();
    const s_net_cmd m{marker, sizeof(s_net_cmd)};
    link.client().send_net_cmd(&m, NP_NORMAL, false);
    EXPECT_TRUE(testnet::waitFor([&] { return markers() > before; }));
    const auto received = link.conn().received();
    std::vector<std::string> out;
    for (; m_saidSeen < received.size(); ++m_saidSeen) {
      const testnet::Bytes& b = received[m_saidSeen];
      if (testserver::id_of(b) != message_id_crc("NET_SIC_role_char")) continue;
      std::string text;
      for (size_t i = 22; i + 1 < b.size() && (b[i] || b[i + 1]); i += 2)
        text += static_cast<char>(b[i]);  // the texts here are ASCII
      out.push_back(text + " " + std::to_string(b[12]) + " " +
                    std::to_string(testnet::u32At(b, 8)));
    }
    return out;
  }
  ZrButton* shown(ZrButton* button, const Vec2& at, engine::Node* parent = nullptr) {
    (parent ? parent : scene())->addChild(button);
    button->setPosition(at);
    return button;
  }
  ZrButton* defaults(const Vec2& at) {
    return shown(ZrButton::create(ZrButton::kDefaultNormal, ZrButton::kDefaultPressed,
                                  ZrButton::kDefaultDisabled),
                 at);
  }
  static engine::SpriteFrame* frameOf(const std::string& name) {
    return element(name)->getSpriteFrame();
  }
  std::string clicked(const engine::Ref* button) { return "Clicked(" + handle(button) + ")"; }
  // A fresh voice service over a fresh engine: message ids from voice-1.
  static void freshVoice() {
    AppGCVoice::destroyInstance();
    gcloud_voice::VoiceEngine::instance().reset();
    AppGCVoice::getInstance();
  }
  static size_t uploads() {
    return gcloud_voice::VoiceEngine::instance().calls("UploadRecordedFile").size();
  }
  static bool microphoneOn() { return gcloud_voice::VoiceEngine::instance().isRecording(); }
  // A message the engine keeps, so that it can be played: voice-1.
  static void keptMessage() {
    AppGCVoice::getInstance()->StartRecording([](const std::string&) {});
    AppGCVoice::getInstance()->StopRecording(true);
    poll();
  }
  // Enough polls for a download, its playback and the playback's end.
  static void pollPlayback() {
    for (int i = 0; i < 3; ++i) poll();
  }

  testnet::ServerLink link;
  size_t m_saidSeen = 0;
};

TEST_F(Buttons, MissingPicturesGiveTheDefaultsAndTheNormalDefaultsSize) {
  ZrButton* button = shown(ZrButton::create(buttons::kUnknown, buttons::kUnknown, ""), {100, 100});
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetNodeType(), NT_NorBtn);
  EXPECT_EQ(button->getRendererNormal()->getSpriteFrame(), frameOf(ZrButton::kDefaultNormal));
  EXPECT_EQ(button->getRendererClicked()->getSpriteFrame(), frameOf(ZrButton::kDefaultPressed));
  EXPECT_EQ(button->getRendererDisabled()->getSpriteFrame(), frameOf(ZrButton::kDefaultDisabled));
  EXPECT_EQ(button->getContentSize(), Size(12, 8));
  EXPECT_EQ(button->getRendererDisabled()->getState(), engine::ui::Scale9Sprite::State::GRAY);
  EXPECT_EQ(button->getRendererNormal()->getRenderingType(),
            engine::ui::Scale9Sprite::RenderingType::SIMPLE);

  button->loadTexture2(buttons::kUnknown, buttons::kMesh, buttons::kMesh);
  EXPECT_EQ(button->getRendererClicked()->getSpriteFrame(), frameOf(ZrButton::kDefaultPressed))
      << "without its normal picture nothing changes";
  button->loadTexture2(buttons::kMesh, buttons::kUnknown, buttons::kUnknown);
  EXPECT_EQ(button->getRendererNormal()->getSpriteFrame(), frameOf(buttons::kMesh));
  EXPECT_EQ(button->getRendererClicked()->getSpriteFrame(), frameOf(ZrButton::kDefaultPressed))
      << "a missing pressed picture is skipped";
  EXPECT_EQ(button->getContentSize(), Size(8, 8));
}

TEST_F(Buttons, AReleaseOnTheButtonPlaysItsSoundAndCallsItsFunction) {
  ZrButton* button = defaults({100, 100});
  button->SetLuaClickEvent("Clicked");
  input()->tap(1, {100, 100});
  EXPECT_EQ(calls(), std::vector<std::string>{clicked(button)});
  EXPECT_EQ(sounds->played(), std::vector<int>{169});

  clearCalls();
  button->setSoundKey(7);
  button->SetLuaClickEvent("");
  input()->touchBegan(1, {100, 100});
  input()->touchEnded(1, {100, 100});
  input()->touchBegan(1, {100, 100});
  input()->touchMoved(1, {200, 100});
  input()->touchEnded(1, {200, 100});
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(sounds->played(), std::vector<int>{7})
      << "a click without a function sounds; a release off the button does not click";
}

TEST_F(Buttons, TheAlphaTestTakesOnlyTouchesInsideThePicturesOutline) {
  struct Case {
    const char* what;
    const char* picture;
    bool alpha;
    Vec2 point;  // from the button's lower-left corner
    bool clicks;
  };
  const Case cases[] = {
      {"inside the outline", buttons::kMesh, true, {1, 6}, true},
      {"on the transparent corner", buttons::kMesh, true, {6, 2}, false},
      {"the corner without the alpha test", buttons::kMesh, false, {6, 2}, true},
      {"a picture without an outline", buttons::kQuad, true, {3, 3}, false},
      {"beside the button", buttons::kMesh, false, {9, 4}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearCalls();
    ZrButton* button = shown(ZrButton::create(c.picture, c.picture, c.picture), {200, 200});
    button->setAlphaTest(c.alpha);
    button->SetLuaClickEvent("Clicked");
    input()->tap(1, Vec2(196, 196) + c.point);
    EXPECT_EQ(calls().size(), c.clicks ? 1u : 0u);
    button->removeFromParent();
  }
}

TEST_F(Buttons, BlinkingTwiceIsOneActionAndStoppingShowsTheNormalLook) {
  ZrButton* button = defaults({100, 100});
  button->PlayFlashBtn(true);
  button->PlayFlashBtn(true);
  EXPECT_EQ(button->getNumberOfRunningActions(), 1u);
  EXPECT_TRUE(button->IsPlayingFlash());
  std::vector<bool> pressed;
  for (int i = 0; i < 4; ++i) {
    tick(0.25f);
    pressed.push_back(button->getRendererClicked()->isVisible());
  }
  EXPECT_EQ(pressed, (std::vector<bool>{true, false, true, false}));
  tick(0.25f);
  ASSERT_TRUE(button->getRendererClicked()->isVisible());
  button->PlayFlashBtn(false);
  EXPECT_FALSE(button->IsPlayingFlash());
  EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
  EXPECT_TRUE(button->getRendererNormal()->isVisible());
  EXPECT_FALSE(button->getRendererClicked()->isVisible());
}

TEST_F(Buttons, AListButtonReportsTheListAndItemAndClicksOnlyWhereTheTouchBeganStillHits) {
  CCScrollFrame* list = CCScrollFrame::create(Size(100, 100), false, nullptr);  // frame 2
  list->setPosition(300, 300);
  scene()->addChild(list);
  engine::Node* item = engine::Node::create();
  item->setTag(5);
  item->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(0x123456789)));
  list->addChild(item);
  ZrButton* button = defaults({0, 0});
  button->removeFromParent();
  shown(button, {100, 50}, item);  // 394..406 x 346..354: its right part beyond the list
  button->SetListNode(list, item);
  button->SetLuaClickEvent("Clicked");

  input()->tap(1, {404, 350});
  EXPECT_TRUE(calls().empty()) << "outside the list's frame";

  input()->tap(1, {396, 350});
  EXPECT_EQ(calls(), std::vector<std::string>{"Clicked(" + handle(list) + "," + handle(item) + "," +
                                              handle(button) + ",5,4886718345)"});

  clearCalls();
  input()->touchBegan(1, {396, 350});
  item->setPosition(0, 50);  // the list scrolls the button away under the finger
  input()->touchEnded(1, {396, 350});
  EXPECT_TRUE(calls().empty());
}

TEST_F(Buttons, ARecordButtonSendsOneMessageForAReleaseWithinFiftyPoints) {
  struct Case {
    const char* what;
    int recordType;
    int target;
    float hold;    // seconds held before the finger moves
    Vec2 release;  // where the finger goes, from where it went down
    bool cancel;   // the touch is cancelled there instead of released
    std::vector<std::string> sent;
  };
  const std::string toChannel0 = "[voice:voice-1] 0 4294967295";
  const Case cases[] = {
      {"released 50 points away", 0, 0, 0, {30, 40}, false, {toChannel0}},
      {"released 51 points away", 0, 0, 0, {51, 0}, false, {}},
      {"record type 3, no target: channel 3",
       3,
       0,
       0,
       {0, 0},
       false,
       {"[voice:voice-1] 3 4294967295"}},
      {"target 7: privately to role 7", 0, 7, 0, {0, 0}, false, {"[voice:voice-1] 13 7"}},
      {"held 15 s: uploaded once, the release adds nothing", 0, 0, 15, {0, 0}, false, {toChannel0}},
      {"a cancelled touch", 0, 0, 0, {0, 0}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshVoice();
    ZrButton* button = defaults({100, 100});
    button->RecodeForType(c.recordType, c.target);
    const Vec2 down(100, 100);
    input()->touchBegan(1, down);
    EXPECT_TRUE(indicator.recording);
    EXPECT_TRUE(microphoneOn());
    tick(c.hold);
    EXPECT_EQ(uploads(), c.hold >= 15 ? 1u : 0u);
    input()->touchMoved(1, down + c.release);
    EXPECT_EQ(indicator.stop, c.release.getLength() > 50);
    if (c.cancel)
      input()->touchCancelled(1, down + c.release);
    else
      input()->touchEnded(1, down + c.release);
    EXPECT_FALSE(indicator.recording);
    EXPECT_FALSE(microphoneOn());
    EXPECT_TRUE(said().empty()) << "nothing before the poll";
    poll();
    poll();
    EXPECT_EQ(said(), c.sent);
    EXPECT_EQ(uploads(), c.sent.size());
    button->removeFromParent();
  }
}

TEST_F(Buttons, AWindowClosedBeforeTheVoiceServiceAnswersLeavesNothingBehind) {
  struct Case {
    const char* what;
    bool released;  // before the window closes
    size_t uploads;
  };
  const Case cases[] = {{"closed while uploading", true, 1}, {"closed while recording", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshVoice();
    ZrLayer* window = makeWindow("voice", engine::Rect(0, 0, 200, 200));
    ZrButton* button = ZrButton::create(ZrButton::kDefaultNormal, "", "");
    shown(button, {100, 100}, window);
    button->RecodeForType(0, 0);
    tick(0);  // the window is the button's only owner
    input()->touchBegan(1, {100, 100});
    if (c.released) input()->touchEnded(1, {100, 100});
    window->removeFromParent();
    EXPECT_FALSE(microphoneOn());
    EXPECT_FALSE(indicator.recording);
    poll();
    poll();
    tick(15);
    EXPECT_TRUE(said().empty());
    EXPECT_EQ(uploads(), c.uploads);
    input()->cancelAll();
  }
}

TEST_F(Buttons, APlayButtonPlaysItsMessageUnderAnAnimationUntilItEnds) {
  keptMessage();
  ZrButton* button = defaults({100, 100});
  button->setVoiceName("voice-1");
  button->SetLuaClickEvent("Clicked");
  input()->tap(1, {100, 100});
  ASSERT_NE(button->getVoiceNode(), nullptr);
  EXPECT_EQ(button->getVoiceNode()->getParent(), button);
  EXPECT_EQ(button->getVoiceNode()->getLocalZOrder(), 1000);
  EXPECT_EQ(button->getVoiceNode()->getAnchorPoint(), Vec2(0, 0));
  EXPECT_EQ(ZrButton::voicing(), button);
  EXPECT_EQ(ZrButton::voiceButton("voice-1"), button);
  EXPECT_TRUE(calls().empty()) << "a play button calls no function";
  EXPECT_EQ(gcloud_voice::VoiceEngine::instance().calls("DownloadRecordedFile").size(), 1u);
  pollPlayback();
  EXPECT_EQ(button->getVoiceNode(), nullptr);
}

TEST_F(Buttons, TwoPlayButtonsOfOneIdTheFirstKeepsTheEntryAndLosesTheAnimationAtTheEnd) {
  keptMessage();
  ZrButton* first = defaults({100, 100});
  ZrButton* second = defaults({200, 100});
  first->setVoiceName("voice-1");
  second->setVoiceName("voice-1");
  input()->tap(1, {100, 100});
  input()->tap(1, {200, 100});
  EXPECT_EQ(first->getVoiceNode(), nullptr) << "the next message takes the animation off";
  EXPECT_NE(second->getVoiceNode(), nullptr);
  EXPECT_EQ(ZrButton::voiceButton("voice-1"), first);
  EXPECT_EQ(ZrButton::voicing(), second);
  pollPlayback();
  EXPECT_NE(second->getVoiceNode(), nullptr) << "the end reaches the registered first button";
}

TEST_F(Buttons, ADestroyedPlayButtonTakesOutTheEntriesThatNameItAndOnlyThose) {
  ZrButton* gone = defaults({100, 100});
  ZrButton* other = defaults({200, 100});
  gone->setVoiceName("voice-1");
  input()->tap(1, {100, 100});
  gone->setVoiceName("voice-2");
  input()->tap(1, {100, 100});
  other->setVoiceName("voice-3");
  input()->tap(1, {200, 100});
  gone->setVoiceName("voice-3");
  input()->tap(1, {100, 100});
  ASSERT_EQ(ZrButton::voiceButton("voice-1"), gone);
  ASSERT_EQ(ZrButton::voicing(), gone);
  tick(0);  // the scene is the buttons' only owner
  gone->removeFromParent();
  EXPECT_EQ(ZrButton::voiceButton("voice-1"), nullptr);
  EXPECT_EQ(ZrButton::voiceButton("voice-2"), nullptr);
  EXPECT_EQ(ZrButton::voiceButton("voice-3"), other);
  EXPECT_EQ(ZrButton::voicing(), nullptr);
  pollPlayback();  // the play-done of the destroyed button's message finds no button
  EXPECT_EQ(ZrButton::voiceButton("voice-3"), other);
}

}  // namespace
