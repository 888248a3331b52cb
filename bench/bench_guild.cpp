// The guild window's member list: a list of 500 members received by the
// guild manager's handler (each record decoded, its name asked, the list
// sorted in order 2 and counted), beside decoding the same 500 records
// alone, in the same run: "handler_over_decode" is the handler's time over
// the decoding's, items per second counts members. Then each sort order
// of the guild window on the same 500 members, beside copying their ids
// in role-id order: "sort_over_copy", and "share_of_frame" the sort's
// part of a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "Beside.h"
#include "Proto/GuildMsg.h"
#include "Social/GuildMgr.h"
#include "support/ExpectedBytes.h"
#include "support/ManagerFaces.h"

namespace {

constexpr int kMembers = 500;
constexpr uint32_t kFirstRole = 20000;

testserver::Bytes memberList() {
  Expected e("NET_SIS_guild_get_all_member");
  e.u32(0).u16(kMembers);
  for (int i = 0; i < kMembers; ++i)
    e.u32(kFirstRole + static_cast<uint32_t>(i))
        .u8(static_cast<uint8_t>(i % 10))
        .u32(static_cast<uint32_t>(1 + (i * 37) % 90))
        .u8(static_cast<uint8_t>(i % 2))
        .u8(static_cast<uint8_t>(1 + i % 3))
        .u32(static_cast<uint32_t>((i * 131) % 5000))
        .zeros(8)
        .u8(i % 3 != 0 ? 1 : 0)
        .zeros(17);
  return e.done();
}

void BM_MemberListReceived(benchmark::State& state) {
  testfaces::RecordedFaces faces;
  faces.registerAll();
  GuildMgr* guild = GuildMgr::getInstance();
  testserver::Bytes bytes = memberList();
  auto* cmd = reinterpret_cast<s_net_cmd*>(bytes.data());
  std::vector<GuildMemberInfo> decoded;
  decoded.reserve(kMembers);
  bench::runBeside(
      state, "handler_over_decode",
      [&] {
        guild->onGetGuildMember(cmd);
        return guild->getMember().size() == static_cast<size_t>(kMembers);
      },
      [&] {
        decoded.clear();
        const unsigned char* at = bytes.data() + 14;
        for (int i = 0; i < kMembers; ++i, at += sizeof(tagGuildMemInfo)) {
          tagGuildMemInfo e;
          std::memcpy(&e, at, sizeof e);
          GuildMemberInfo m;
          m.roleId = e.dw_role_id;
          m.position = e.n8GuildPos;
          m.roleType = e.byClass;
          m.level = e.byLevel;
          m.contribution = e.nCurContrib;
          m.sex = e.bySex;
          m.onLine = e.bOnline;
          decoded.push_back(m);
        }
        benchmark::DoNotOptimize(decoded.data());
        return decoded.size() == static_cast<size_t>(kMembers);
      });
  state.SetItemsProcessed(state.iterations() * kMembers);
  guild->destroy();
  testfaces::RecordedFaces::unregisterAll();
}
BENCHMARK(BM_MemberListReceived)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_MemberSort(benchmark::State& state) {
  testfaces::RecordedFaces faces;
  faces.registerAll();
  GuildMgr* guild = GuildMgr::getInstance();
  testserver::Bytes bytes = memberList();
  guild->onGetGuildMember(reinterpret_cast<s_net_cmd*>(bytes.data()));
  const int order = static_cast<int>(state.range(0));
  std::vector<uint32_t> copied;
  copied.reserve(kMembers);
  using clock = std::chrono::steady_clock;
  std::chrono::duration<double> real{0}, baseline{0};
  for (auto _ : state) {
    const auto start = clock::now();
    guild->SetMemberSort(order);
    const auto middle = clock::now();
    copied.clear();
    for (const auto& [id, member] : guild->_mapGuildMember) copied.push_back(id);
    benchmark::DoNotOptimize(copied.data());
    const auto end = clock::now();
    state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    real += middle - start;
    baseline += end - middle;
  }
  if (guild->getMember().size() != static_cast<size_t>(kMembers))
    state.SkipWithError("members left out");
  bench::reportStepBeside(state, "sort_over_copy", real.count(), baseline.count());
  state.SetItemsProcessed(state.iterations() * kMembers);
  guild->destroy();
  testfaces::RecordedFaces::unregisterAll();
}
BENCHMARK(BM_MemberSort)->DenseRange(0, 5)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
