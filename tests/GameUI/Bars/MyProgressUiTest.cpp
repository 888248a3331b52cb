// The action progress bar over a real connection: the test server sends
// "NET_SIS_PullProgressBar", a handler that reads it through the checked
// view does what the role manager will do with it, and the server checks
// every "NET_SIC_PullProgressBar" the bar sends byte for byte. Time is
// driven with tick(dt).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GameLogic/ItemRuleSources.h"
#include "GameUI/MyProgressUi.h"
#include "Proto/ProgressBarMsg.h"
#include "Socket/net_view.h"
#include "ZrExtend/ZrProgressTimer.h"
#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"
#include "support/ExpectedBytes.h"
#include "support/ServerLink.h"

namespace {

using testserver::Bytes;

constexpr uint32_t kRoleId = 77;
constexpr int kBarZ = 10003;
constexpr int kServerBarTag = 999;

class Player : public LocalPlayerSource {
 public:
  std::optional<LocalPlayerFacts> localPlayer() const override {
    if (!present) return std::nullopt;
    LocalPlayerFacts facts;
    facts.id = kRoleId;
    return facts;
  }
  bool present = true;
};

// What the role manager's handler does with the server's bar: the bar of
// tag 999 stops first, then a new one runs for whole seconds.
class ServerBars {
 public:
  explicit ServerBars(c_tcp_client& client) : m_client(client) {
    m_client.register_net_cmd("NET_SIS_PullProgressBar", this, &ServerBars::onPull);
  }
  ~ServerBars() {
    m_client.unregister_net_cmd("NET_SIS_PullProgressBar", this, &ServerBars::onPull);
  }

 private:
  unsigned int onPull(s_net_cmd* cmd) {
    const auto* msg = net_view<NET_SIS_PullProgressBar>(cmd, "NET_SIS_PullProgressBar");
    if (!msg) return 0;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (auto* old = dynamic_cast<MyProgressUi*>(scene->getChildByTag(kServerBarTag))) old->Stop();
    MyProgressUi* bar = MyProgressUi::create();
    bar->setParameter(
        std::string(msg->szParameter, strnlen(msg->szParameter, sizeof msg->szParameter)));
    bar->Start(static_cast<float>(msg->ElapsedTime / 1000));
    scene->addChild(bar, kBarZ, kServerBarTag);
    return 0;
  }

  c_tcp_client& m_client;
};

Bytes serverBar(uint32_t ms, const std::string& parameter) {
  return Expected("NET_SIS_PullProgressBar").u32(kRoleId).u32(ms).text(parameter, 256).done();
}

Bytes report(bool succeeded, const std::string& parameter) {
  return Expected("NET_SIC_PullProgressBar")
      .u32(kRoleId)
      .u32(succeeded ? 1 : 0)
      .text(parameter, 256)
      .done();
}

class ProgressBars : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    setLocalPlayerSource(&player);
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
  }
  void TearDown() override {
    director()->reset();
    setLocalPlayerSource(nullptr);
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
  bool deliver(const Bytes& msg) { return link.deliver({msg}); }

  // The client's bar reports as the server received them, once everything
  // sent before has arrived.
  std::vector<Bytes> reports() {
    const uint32_t marker = message_id_crc(testnet::ServerLink::kMarker);
    const auto markers = [&] {
      const auto r = link.conn().received();
      return std::count_if(r.begin(), r.end(),
                           [&](const Bytes& b) { return testserver::id_of(b) == marker; });
    };
    const auto before = markers();
    const s_net_cmd m{marker, sizeof(s_net_cmd)};
    link.client().send_net_cmd(&m, NP_NORMAL, false);
    EXPECT_TRUE(testnet::waitFor([&] { return markers() > before; }));
    std::vector<Bytes> out;
    for (const Bytes& b : link.conn().received())
      if (testserver::id_of(b) == message_id_crc("NET_SIC_PullProgressBar")) out.push_back(b);
    return out;
  }

  MyProgressUi* serverBarShown() const {
    return dynamic_cast<MyProgressUi*>(scene()->getChildByTag(kServerBarTag));
  }

  Player player;
  testnet::ServerLink link;
  ServerBars handler{link.client()};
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
  EXPECT_FLOAT_EQ(bar->getBar()->getPercentage(), 50);
  frames(2, 0.25f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(serverBarShown(), nullptr) << "the bar removed itself";
  frames(4, 0.25f);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(reports().empty()) << "no parameter";
}

TEST_F(ProgressBars, AServerBarReportsHowItEnded) {
  struct Case {
    const char* what;
    bool stopHalfway;
    bool succeeded;
  };
  const Case cases[] = {{"stopped after half its time", true, false},
                        {"left to run out", false, true}};
  size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int done = 0;
    ASSERT_TRUE(deliver(serverBar(2000, "g")));
    MyProgressUi* bar = serverBarShown();
    ASSERT_NE(bar, nullptr);
    bar->setOKCallBack2([&] { ++done; });
    frames(4, 0.25f);
    EXPECT_EQ(serverBarShown(), bar);
    if (c.stopHalfway)
      bar->Stop();
    else
      frames(5, 0.25f);
    EXPECT_EQ(serverBarShown(), nullptr);
    EXPECT_EQ(done, c.succeeded ? 1 : 0);
    frames(8, 0.25f);
    const auto got = reports();
    ASSERT_EQ(got.size(), sent + 1) << "one report";
    EXPECT_EQ(got.back(), report(c.succeeded, "g"));
    sent = got.size();
  }
}

TEST_F(ProgressBars, StartingAgainFillsFromZeroWithTheSecondTimeAndEndsOnce) {
  MyProgressUi* bar = MyProgressUi::create();
  int done = 0;
  bar->setOKCallBack2([&] { ++done; });
  scene()->addChild(bar);
  bar->Start(1);
  frames(3, 0.25f);
  bar->Start(2);
  frame(0.5f);
  EXPECT_FLOAT_EQ(bar->getBar()->getPercentage(), 25);
  frames(5, 0.25f);
  EXPECT_EQ(done, 0);
  frames(8, 0.25f);
  EXPECT_EQ(done, 1);
}

TEST_F(ProgressBars, ANewServerBarStopsTheOneShownFirst) {
  ASSERT_TRUE(deliver(serverBar(5000, "a")));
  frames(2, 0.25f);
  ASSERT_TRUE(deliver(serverBar(3000, "b")));
  EXPECT_EQ(reports(), std::vector<Bytes>{report(false, "a")});
  MyProgressUi* bar = serverBarShown();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getParameter(), "b");
  EXPECT_EQ(bar->getLocalZOrder(), kBarZ);
  frames(13, 0.25f);
  EXPECT_EQ(reports(), (std::vector<Bytes>{report(false, "a"), report(true, "b")}));
}

TEST_F(ProgressBars, TheServersTimeCountsInWholeSeconds) {
  ASSERT_TRUE(deliver(serverBar(999, "z")));
  frame(0.016f);
  EXPECT_EQ(serverBarShown(), nullptr) << "999 ms is a bar of 0 s";
  EXPECT_EQ(reports(), std::vector<Bytes>{report(true, "z")});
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
    const size_t before = reports().size();
    player.present = c.player;
    MyProgressUi* bar = MyProgressUi::create();
    bar->setParameter(c.parameter);
    scene()->addChild(bar);
    bar->Start(1);
    bar->Stop();
    const auto got = reports();
    EXPECT_EQ(std::vector<Bytes>(got.begin() + static_cast<long>(before), got.end()), c.sent);
  }
}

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
  frame(0);  // nothing but the scene holds them now
  bar->Start(0.25f);
  frames(3, 0.25f);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(scene()->getChildren().empty());
}

}  // namespace
