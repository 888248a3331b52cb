// The action progress bar over a real connection: the server checks every
// "NET_SIC_PullProgressBar" the bar sends byte for byte (the server's own
// bars are the role manager's, tested with it). Time is driven with
// tick(dt).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GameUI/MyProgressUi.h"
#include "ZrExtend/ZrProgressTimer.h"
#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"
#include "support/ExpectedBytes.h"
#include "support/FakeManagerRoles.h"
#include "support/ServerLink.h"

namespace {

using testserver::Bytes;

constexpr uint32_t kRoleId = 77;
constexpr int kBarZ = 10003;
constexpr int kServerBarTag = 999;

// Stands in for the role manager with at most one local player. present() clears facts before
// filling it, so switching the player on leaves a new record with just the id set, and switching
// it off leaves none at all.
class Player : public FakeManagerRoles {
 public:
  Player() { present(true); }
  void present(bool on) {
    facts.reset();
    if (on) facts.emplace().id = kRoleId;
  }
};

Bytes report(bool succeeded, const std::string& parameter) {
  return expected::pullProgressBar(kRoleId, succeeded, parameter);
}

// A frame pumps the network and then the engine, so a bar runs on the given dt while its reports
// leave through the real link. The role manager is set before the connection opens, and each bar
// finds the local player's id through it.
class ProgressBars : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    setManagerRoles(&player);
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
  }
  void TearDown() override {
    // The scene and its bars go first, while the player is still registered, so nothing torn down
    // here can meet a role manager that has already been taken away.
    director()->reset();
    setManagerRoles(nullptr);
    EngineTest::TearDown();
  }

  // One frame: the network pump, then the engine's.
  void frame(float dt) {
    link.client().step();
    tick(dt);
  }
  void frames(int n, float dt) {
    for (int i = 0; i < n; ++i) frame(dt);
  }

  // The client's bar reports as the server received them, once everything
  // sent before has arrived.
  std::vector<Bytes> reports() {
    // Messages arrive in the order they were sent, so once the server holds a marker sent now, it
    // also holds every report sent before it. That is what lets an empty result mean that nothing
    // was sent.
    const uint32_t marker = message_id_crc(testnet::ServerLink::kMarker);
    const auto markers = [&] {
      const auto r = link.conn().received();
      return std::count_if(r.begin(), r.end(),
                           [&](const Bytes& b) { return testserver::id_of(b) == marker; });
    };
    // Earlier calls left their markers in the same record, so the wait is for the count to rise
    // and not for a first marker.
    const auto before = markers();
    const s_net_cmd m{marker, sizeof(s_net_cmd)};
    link.client().send_net_cmd(&m, NP_NORMAL, false);
    EXPECT_TRUE(testnet::waitFor([&] { return markers() > before; }));
    std::vector<Bytes> out;
    for (const Bytes& b : link.conn().received())
      if (testserver::id_of(b) == message_id_crc("NET_SIC_PullProgressBar")) out.push_back(b);
    // The list covers the whole connection, not just what came since the last call.
    return out;
  }

  MyProgressUi* serverBarShown() const {
    return dynamic_cast<MyProgressUi*>(scene()->getChildByTag(kServerBarTag));
  }

  Player player;
  testnet::ServerLink link;
};

TEST_F(ProgressBars, AHalfSecondBarWithOnlyTheSecondCallbackCallsItOnceAndSaysNothing) {
  MyProgressUi* bar = MyProgressUi::create();
  ASSERT_NE(bar, nullptr);
  int done = 0;
  bar->setOKCallBack2([&] { ++done; });
  bar->Start(0.5f);
  scene()->addChild(bar, kBarZ, kServerBarTag);
  frame(0.25f);
  EXPECT_EQ(done, 0);
  // 0.25 s of 0.5 s is half the bar. Two more frames bring the total to 0.75 s, clearly past the
  // end.
  EXPECT_FLOAT_EQ(bar->getBar()->getPercentage(), 50);
  frames(2, 0.25f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(serverBarShown(), nullptr) << "the bar removed itself";
  frames(4, 0.25f);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(reports().empty()) << "no parameter";
}

TEST_F(ProgressBars, StartingAgainFillsFromZeroWithTheSecondTimeAndEndsOnce) {
  MyProgressUi* bar = MyProgressUi::create();
  int done = 0;
  bar->setOKCallBack2([&] { ++done; });
  scene()->addChild(bar);
  bar->Start(1);
  frames(3, 0.25f);
  // The first run stands at 0.75 s of 1 s here. After the restart 0.5 s of 2 s gives 25 percent,
  // and five more frames make 1.75 s, past the first run's end but short of the second's.
  bar->Start(2);
  frame(0.5f);
  EXPECT_FLOAT_EQ(bar->getBar()->getPercentage(), 25);
  frames(5, 0.25f);
  EXPECT_EQ(done, 0);
  frames(8, 0.25f);
  EXPECT_EQ(done, 1);
}

TEST_F(ProgressBars, WhatIsSentDependsOnThePlayerAndTheParameter) {
  const std::string longText(300, 'x');
  struct Case {
    const char* what;
    bool player;
    std::string parameter;
    std::vector<Bytes> sent;
  };
  const Case cases[] = {
      {"no local player", false, "p", {}},
      {"no parameter", true, "", {}},
      {"300 bytes, cut to 255", true, longText, {report(false, longText.substr(0, 255))}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reports pile up over the cases, so the size before the case marks where its own begin.
    const size_t before = reports().size();
    player.present(c.player);
    MyProgressUi* bar = MyProgressUi::create();
    bar->setParameter(c.parameter);
    scene()->addChild(bar);
    bar->Start(1);
    // No frame has passed since Start, so this is a bar broken off, which is reported with the
    // failure flag.
    bar->Stop();
    const auto got = reports();
    EXPECT_EQ(std::vector<Bytes>(got.begin() + static_cast<long>(before), got.end()), c.sent);
  }
}

// Derives from Ref because the bar's member callback is a pointer to a member of Ref, to which
// onDone is cast.
class Target : public engine::Ref {
 public:
  void onDone(engine::Node* node) { calls.push_back(node); }
  std::vector<engine::Node*> calls;
};

TEST_F(ProgressBars, TheMemberCallbackGetsTheBarAndWinsOverTheSecond) {
  struct Case {
    bool member;
    bool second;
    int memberCalls;
    int secondCalls;
  };
  const Case cases[] = {{true, true, 1, 0}, {true, false, 1, 0}, {false, true, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.member) + std::to_string(c.second));
    Target target;
    int second = 0;
    MyProgressUi* bar = MyProgressUi::create();
    if (c.member)
      bar->setOKCallBack(&target, static_cast<MyProgressUi::OKCallback>(&Target::onDone));
    if (c.second) bar->setOKCallBack2([&] { ++second; });
    scene()->addChild(bar);
    bar->Start(0.25f);
    frames(3, 0.25f);
    EXPECT_EQ(target.calls.size(), static_cast<size_t>(c.memberCalls));
    // The bar has already removed itself, so its pointer is compared but never followed.
    if (!target.calls.empty()) {
      EXPECT_EQ(target.calls[0], bar);
    }
    EXPECT_EQ(second, c.secondCalls);
  }
}

// The completion takes away the node that holds the bar, as a callback that
// closes the world would: the bar must not be gone before it has removed
// itself (AddressSanitizer sees it otherwise).
TEST_F(ProgressBars, ACompletionThatEndsTheBarsOwnerIsSafe) {
  engine::Node* holder = engine::Node::create();
  scene()->addChild(holder);
  MyProgressUi* bar = MyProgressUi::create();
  holder->addChild(bar);
  int done = 0;
  bar->setOKCallBack2([&] {
    ++done;
    holder->removeFromParent();
  });
  // A frame of zero length drops the reference that create() left without moving any time. If it
  // were still held, removing the holder could not free the bar and the test would prove nothing.
  frame(0);  // nothing but the scene holds them now
  bar->Start(0.25f);
  frames(3, 0.25f);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(scene()->getChildren().empty());
}

}  // namespace
