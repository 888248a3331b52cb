// The world under a long churn of other roles, over the real login and
// game servers: up to 300 roles in view (60 in the short run), new ids
// coming and old ones going every frame or few, known ones walking and
// standing, and the game connection dropped at a fixed interval, the login
// replayed silently and the roles sent again. Memory stays flat: the role
// pools never hold more than the most roles once in view; after every
// reconnection the network client's buffer pool has made no new block and
// parks the same bytes as after the first; and, in an optimised build
// without sanitizers (whose allocator hides it), resident memory after the
// last reconnection is within 5% of its level after the second, the end of
// the warm-up.
//
// SOAK_FRAMES, SOAK_DROP_EVERY and SOAK_IN_VIEW shape the run: the short
// one by default, tests/soak/CMakeLists.txt has the long one. Frames are
// director ticks of a fixed length; after each, zero-length ticks let the
// network in until the frame's messages and the states they asked for are
// handled, so the counts of the plan hold whatever the timing.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "Framework/World.h"
#include "GameLogic/NameMgr2.h"
#include "support/Deadline.h"
#include "support/RoleTest.h"
#include "support/ShellTest.h"
#include "testserver/RemoteRoles.h"

namespace {

using Access = RoleManagerTestAccess;
using testserver::Bytes;
using testserver::RemoteRoles;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#ifdef NDEBUG
constexpr bool kOptimised = true;
#else
constexpr bool kOptimised = false;
#endif

constexpr float kDt = 1.0f / 30.0f;
constexpr uint32_t kFirstId = 100000;
const engine::Vec2 kAt{2400, 1600};
constexpr const char* kRoleMessages[] = {"NET_SIS_synchronize_walk", "NET_SIS_synchronize_run",
                                         "NET_SIS_synchronize_stand", "NET_SIS_remove_remote",
                                         "NET_SIS_get_remote_role_state"};

int fromEnvironment(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

// A seeded generator of its own (xorshift64*), so the plan is the same
// with every standard library.
class Plan {
 public:
  uint32_t below(uint32_t n) { return n ? static_cast<uint32_t>(next() >> 32) % n : 0; }

 private:
  uint64_t next() {
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    return m_state * 0x2545F4914F6CDD1DULL;
  }
  uint64_t m_state = 0x5eed5eed5eedULL;
};

// The pool's counters at one point of the run.
struct PoolLevel {
  uint32_t mallocs = 0;
  uint32_t parked = 0;
  uint32_t held = 0;
  bool operator==(const PoolLevel& o) const {
    return mallocs == o.mallocs && parked == o.parked && held == o.held;
  }
};

std::ostream& operator<<(std::ostream& os, const PoolLevel& l) {
  return os << "{mallocs " << l.mallocs << ", parked " << l.parked << ", held " << l.held << "}";
}

class Soak : public ShellTest {
 protected:
  void SetUp() override {
    // One allocator arena for every thread: the in-process servers' reader
    // threads would otherwise spread their records over arenas of their
    // own, whose slack creeps up and hides what the client holds.
    mallopt(M_ARENA_MAX, 1);
    ShellTest::SetUp();
    if (HasFatalFailure()) return;
    Role::gRoleBaseSpeed = 60;
    const testrole::MapShape shape;
    ASSERT_TRUE(
        testrole::buildMapTable(folder.file("DB/SoakMap.db"), build_settings::kDataKey, shape));
    ASSERT_TRUE(map.load("SoakMap", shape.terrain));
    map.attach(director()->getRunningScene());
    setRoleMap(&map);
    enterWorld();
    LocalPlayer* local = roles()->getLocalPlayer();
    local->addToMap();
    local->setPosition(kAt);
    World::getInstance()->open();
    // After the world's handlers, so every change of the roles is seen.
    for (const char* name : kRoleMessages) client().register_net_cmd(name, this, &Soak::sample);
    // The world scene's steps that the roles need, after the pump.
    director()->getScheduler()->scheduleUpdate(this, 1, false, [](float dt) {
      RoleManager::getInstance()->update(dt);
      World::getInstance()->update(dt);
      NameMgr2::getInstance()->update(dt);
    });
  }

  void TearDown() override {
    director()->getScheduler()->unscheduleUpdate(this);
    for (const char* name : kRoleMessages) client().unregister_net_cmd(name, this, &Soak::sample);
    if (World::getInstance()->isOpen()) World::getInstance()->close(false);
    servers.game().stop();  // no request handler under way when the side goes
    RoleManager::getInstance()->destory();
    setRoleMap(nullptr);
    Role::gRoleBaseSpeed = 0;
    ShellTest::TearDown();
  }

  static RoleManager* roles() { return RoleManager::getInstance(); }

  // The most players and placeholders in view, looked at after every
  // handler of the roles' messages and after every frame.
  unsigned int sample(s_net_cmd*) {
    note();
    return 0;
  }
  void note() {
    size_t proxies = 0;
    for (uint32_t id : pending)
      if (roles()->findProxy(id)) ++proxies;
    peakPlayers = std::max(peakPlayers, roles()->getRoleMap().size());
    peakProxies = std::max(peakProxies, proxies);
  }

  // One frame: the server's messages of this frame and a marker, one tick,
  // then zero-length ticks until the marker and the states asked for the
  // new ids are in.
  void frame(const std::vector<Bytes>& messages) {
    const int before = markers;
    if (!messages.empty()) {
      std::vector<Bytes> all = messages;
      all.push_back(testserver::message(kMarker));
      ASSERT_TRUE(game()->send_messages({testserver::concat(all)}));
    }
    director()->tick(kDt);
    if (!messages.empty()) {
      ASSERT_TRUE(frameUntil([&] { return markers > before; })) << "the frame's messages";
    }
    ASSERT_TRUE(frameUntil([&] {
      return std::all_of(pending.begin(), pending.end(), [](uint32_t id) {
        const Role* role = roles()->findRoleOny(id);
        return role && role->IsPlayer();
      });
    })) << "the states of the new ids";
    note();
    pending.clear();
  }

  std::shared_ptr<testserver::Connection> game() {
    return servers.game().wait_connection(servers.game().connection_count() - 1);
  }

  testserver::RemotePlayer placeOf(uint32_t id) {
    const float x = kAt.x - 960 + 48.0f * static_cast<float>(plan.below(40));
    const float z = kAt.y - 640 + 32.0f * static_cast<float>(plan.below(40));
    return {id, x, z};
  }

  // The messages of one churn frame: some roles leave, some known ones walk,
  // run or stand, new ids walk in (and the server knows their states).
  std::vector<Bytes> churn(int frameNo) {
    std::vector<Bytes> out;
    const bool high = (frameNo / 500) % 2 == 0;
    const size_t target = high ? mostInView : mostInView / 2;
    uint32_t leaving = plan.below(3) + (view.size() > target ? 2 : 0);
    std::vector<uint32_t> gone;
    for (; leaving > 0 && !view.empty(); --leaving) {
      const size_t at = plan.below(static_cast<uint32_t>(view.size()));
      gone.push_back(view[at].id);
      side->forget(view[at].id);
      view[at] = view.back();
      view.pop_back();
    }
    if (!gone.empty()) out.push_back(RemoteRoles::removal(gone));
    for (int k = 0; k < 4 && !view.empty(); ++k) {
      testserver::RemotePlayer& p = view[plan.below(static_cast<uint32_t>(view.size()))];
      const uint32_t how = plan.below(3);
      if (how < 2) {
        const float dx = 48.0f * (static_cast<float>(plan.below(3)) - 1);
        out.push_back(how == 0 ? RemoteRoles::walk(p.id, p.x, p.z, p.x + dx, p.z, 0, 96)
                               : RemoteRoles::run(p.id, p.x, p.z, p.x + dx, p.z, 0, 96));
        p.x += dx;
      } else {
        out.push_back(RemoteRoles::stand(p.id, p.x, p.z, 0, -1));
      }
      side->know(p);
    }
    uint32_t entering = plan.below(3) + (view.size() < target ? 2 : 0);
    for (; entering > 0 && view.size() < mostInView; --entering) {
      view.push_back(placeOf(nextId++));
      enter(view.back(), out);
    }
    return out;
  }

  // A walk of an id the client does not know: a placeholder, then a state
  // request.
  void enter(const testserver::RemotePlayer& p, std::vector<Bytes>& out) {
    side->know(p);
    out.push_back(RemoteRoles::walk(p.id, p.x - 48, p.z, p.x, p.z, 0.5f, 96));
    pending.push_back(p.id);
  }

  bool inStep() const {
    if (roles()->getRoleMap().size() != view.size()) return false;
    return std::all_of(view.begin(), view.end(), [](const testserver::RemotePlayer& p) {
      return roles()->findRoleOny(p.id);
    });
  }

  // The drop, the 3 s wait in frames, the silent replay, and the roles of
  // the view sent again, 50 a frame (one batch of names each, at most 50
  // states in flight); then nothing is in flight and every buffer is back. Returns the frames the
  // wait took. The in-process servers keep every message they were sent,
  // and each connection its reader thread, until they stop: fresh
  // listeners on the same ports let the dropped connections go, so that
  // they do not count as the client's memory.
  void reconnect() {
    dropGame();
    if (HasFatalFailure()) return;
    side.reset();
    for (testserver::TestServer* server : {&servers.login(), &servers.game()}) {
      const uint16_t port = server->port();
      server->stop();
      ASSERT_TRUE(server->start("127.0.0.1", port));
    }
    side.emplace(servers.game());
    for (const testserver::RemotePlayer& p : view) side->know(p);
    for (int n = 0; pump->getReConnectNum() == 0 && n < 200; ++n, ++waited) director()->tick(kDt);
    ASSERT_EQ(pump->getReConnectNum(), 1) << "one attempt after the wait";
    ASSERT_TRUE(frameUntil([&] { return pump->isReConnectSuccess(); })) << "the replay";
    EXPECT_TRUE(roles()->getRoleMap().empty()) << "the restore clears the roles";
    for (size_t from = 0; from < view.size() && !HasFatalFailure(); from += 50) {
      std::vector<Bytes> again;
      for (size_t i = from; i < std::min(view.size(), from + 50); ++i) enter(view[i], again);
      frame(again);
    }
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(pump->isReConnecting());
    ASSERT_TRUE(inStep()) << "the roles are back";
    ASSERT_TRUE(answered(servers.game()));
    // The send thread gives the last marker's buffer back just after
    // writing it, which the server may read first.
    const auto deadline = testwait::deadline();
    while (client().pool()->held_blocks() != 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::yield();
    ASSERT_EQ(client().pool()->held_blocks(), 0u) << "a buffer not given back";
  }

  // Messages of no handler, 100 in each size class of the small buffers,
  // all held at once: more than the run ever holds of them, so that how
  // the client's threads happen to overlap later never makes a block.
  static std::vector<Bytes> reserve() {
    std::vector<Bytes> out;
    const uint32_t id = message_id_crc("NET_SIS_soak_reserve");
    for (uint32_t size = 32; size <= 2048; size *= 2)
      for (int i = 0; i < 100; ++i) out.push_back(testserver::message(id, Bytes(size - 8, 0)));
    return out;
  }

  // Resident memory, once the allocator has given back its free pages.
  static size_t residentBytes() {
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    size_t total = 0;
    size_t resident = 0;
    statm >> total >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
  }

  PoolLevel poolLevel() const {
    const c_mem_pool* pool = client().pool();
    return {pool->malloc_count(), pool->parked_bytes(), pool->held_blocks()};
  }

  testrole::TableMap map;
  std::optional<RemoteRoles> side{std::in_place, servers.game()};
  Plan plan;
  std::vector<testserver::RemotePlayer> view;  // the server's roles in the player's view
  std::vector<uint32_t> pending;               // ids walked in this frame
  const size_t mostInView = static_cast<size_t>(fromEnvironment("SOAK_IN_VIEW", 60));
  uint32_t nextId = kFirstId;
  size_t peakPlayers = 0;
  size_t peakProxies = 0;
  int waited = 0;  // frames of the waits before the replays
};

TEST_F(Soak, ChurnAndDropsKeepMemoryFlat) {
  const int frames = fromEnvironment("SOAK_FRAMES", 3000);
  const int dropEvery = fromEnvironment("SOAK_DROP_EVERY", 1000);
  ASSERT_GT(dropEvery, 0);
  const auto started = std::chrono::steady_clock::now();
  std::vector<PoolLevel> levels;  // after each reconnection, once the roles are back
  size_t warmResident = 0;
  size_t endResident = 0;
  frame(reserve());
  ASSERT_FALSE(HasFatalFailure());
  for (int f = 1; f <= frames; ++f) {
    if (f % dropEvery == 0) {
      reconnect();
      ASSERT_FALSE(HasFatalFailure()) << "reconnection at frame " << f;
      levels.push_back(poolLevel());
      endResident = residentBytes();
      if (levels.size() == 2) warmResident = endResident;
      EXPECT_EQ(levels.back(), levels.front()) << "after reconnection " << levels.size();
    } else {
      frame(churn(f));
      ASSERT_FALSE(HasFatalFailure()) << "frame " << f;
      ASSERT_TRUE(inStep()) << "frame " << f;
    }
    // Every placeholder has become a player by now.
    ASSERT_LE(Access::pooledPlayers(roles()) + roles()->getRoleMap().size(), peakPlayers) << f;
    ASSERT_LE(Access::pooledProxies(roles()), peakProxies) << f;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf(
      "soak: %d frames (and %d of waiting), %zu drops, %u ids, peak in view %zu players and %zu "
      "placeholders, pools %zu and %zu; buffer pool %u blocks made, %u bytes parked; resident "
      "%zu KiB after warm-up, %zu KiB at the end; %.1f s\n",
      frames, waited, levels.size(), nextId - kFirstId, peakPlayers, peakProxies,
      Access::pooledPlayers(roles()), Access::pooledProxies(roles()),
      levels.empty() ? 0 : levels.back().mallocs, levels.empty() ? 0 : levels.back().parked,
      warmResident / 1024, endResident / 1024, seconds);
  EXPECT_EQ(peakPlayers, mostInView) << "the plan fills the view";
  EXPECT_EQ(levels.size(), static_cast<size_t>(frames / dropEvery));
  EXPECT_EQ(side->refused(), 0u);
  if (kOptimised && !kSanitized && levels.size() > 2) {
    EXPECT_LE(static_cast<double>(endResident), 1.05 * static_cast<double>(warmResident))
        << "resident memory grew past 5% of its level after warm-up";
  }
}

}  // namespace
