// The mailbox's and the quests' busiest handlers, each beside a baseline in
// the same run:
// - the mail list of 200 mails, each title holding an item token, read by
//   the mail manager (entries checked, titles converted and their tokens
//   replaced, the window told), beside copying the same entries out and
//   converting their titles only ("list_over_copy");
// - 100 quests' kill news read by the quest manager, beside the same
//   counts written into a plain map by quest id ("kills_over_map").
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Beside.h"
#include "Email/EmailMgr.h"
#include "Proto/MailMsg.h"
#include "Proto/TaskMsg.h"
#include "Script/LuaControl.h"
#include "Task/TaskManager.h"
#include "platform/engine/Utf.h"
#include "support/ItemCatalogue.h"
#include "support/ManagerFaces.h"
#include "testserver/Fields.h"

namespace {

using testserver::Bytes;
using testserver::Fields;

constexpr int kMails = 200;
constexpr int kQuests = 100;
// The same number as in the title's <1001> token, so the row added under this type supplies the
// name that replaces it.
constexpr uint32_t kPotion = 1001;
constexpr size_t kEntry = sizeof(tagMailInfo);

// Builds one list message: the count sits at byte 8 and the entries follow from byte 12, each
// kEntry bytes long, so mail 2 starts at 12 + 2 * kEntry.
Bytes mailList() {
  Fields m(12 + kMails * kEntry);
  m.put<int32_t>(8, kMails);
  const std::u16string title = u"Gift <1001> for you";
  for (int i = 0; i < kMails; ++i) {
    const size_t at = 12 + i * kEntry;
    // The title's 19 units fill bytes 0 to 37 of the entry, right up to the value written at 38;
    // the tail of a longer title would be overwritten by it.
    for (size_t u = 0; u < title.size(); ++u) m.put<uint16_t>(at + 2 * u, title[u]);
    m.put<uint32_t>(at + 38, 100 + i).put<uint32_t>(at + 42, 0xFFFFFFFF);
    m.put<uint32_t>(at + 58, 500).put<uint32_t>(at + 63, 1).put<uint32_t>(at + 67, 3600);
  }
  return m.message("NET_SIS_get_own_mail");
}

// Views the buffer in place without copying, so the bytes must outlive the handler's call.
s_net_cmd* cmdOf(Bytes& b) { return reinterpret_cast<s_net_cmd*>(b.data()); }

void BM_MailList(benchmark::State& state) {
  testfaces::RecordedFaces faces;
  faces.registerAll();
  testitems::addItemType(testitems::typeRow(kPotion, PIT_YaoPin, "Red Potion"));
  LuaControl* lua = LuaControl::GetInstance();
  // An empty updateUI gives the window's refresh something to call at almost no cost.
  luaL_dostring(lua->GetLuaState(), "EmailUI = { updateUI = function() end }");
  EmailMgr* mail = EmailMgr::getInstance();
  Bytes list = mailList();
  std::vector<tagMailInfo> copied;
  std::vector<std::string> titles;
  bench::runBeside(
      state, "list_over_copy",
      [&] {
        mail->OnServerGetEmailList(cmdOf(list));
        benchmark::DoNotOptimize(mail->m_MyEmailData.data());
        // The same list is read on every run, so a count of exactly 200 holds only if each reading
        // replaces the mails of the one before.
        return mail->m_MyEmailData.size() == kMails &&
               mail->m_MyEmailData.back().strTitle == "Gift Red Potion for you";
      },
      [&] {
        // Both vectors live outside the lambda, so only the first run has to size them.
        copied.resize(kMails);
        titles.resize(kMails);
        for (int i = 0; i < kMails; ++i) {
          std::memcpy(&copied[i], list.data() + 12 + i * kEntry, kEntry);
          char16_t units[kMailTitleUnits];
          std::memcpy(units, copied[i].szName, sizeof units);
          std::u16string_view name(units, kMailTitleUnits);
          // A title that fills its field has no terminator: find then gives npos and substr keeps
          // all the units.
          name = name.substr(0, name.find(u'\0'));
          engine::utf16ToUtf8(name, titles[i]);
        }
        benchmark::DoNotOptimize(titles.data());
        return titles.back() == "Gift <1001> for you";
      });
  state.SetItemsProcessed(state.iterations() * kMails);
  // The manager outlives this benchmark, so its mails are emptied here, and the catalogue and
  // faces set up above are taken down too.
  mail->m_MyEmailData.clear();
  testitems::clearCatalogue();
  testfaces::RecordedFaces::unregisterAll();
}

BENCHMARK(BM_MailList)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_QuestKills(benchmark::State& state) {
  testfaces::RecordedFaces faces;
  faces.registerAll();
  TaskManager* quests = TaskManager::GetInstance();
  std::vector<Bytes> news;
  // Made once, outside the timed work: ids 40000 to 40099 with counts 0 to 6, so quest 40010
  // reports 10 % 7 = 3 kills.
  for (int q = 0; q < kQuests; ++q)
    news.push_back(Fields(16)
                       .put<uint16_t>(8, static_cast<uint16_t>(40000 + q))
                       .put<int32_t>(10, 0)
                       .put<uint16_t>(14, static_cast<uint16_t>(q % 7))
                       .message("NET_SIS_quest_update_kill_creature"));
  std::map<uint16_t, int> counts;
  bench::runBeside(
      state, "kills_over_map",
      [&] {
        for (Bytes& b : news) quests->RcvUpdateKillTask(cmdOf(b));
        return true;
      },
      [&] {
        for (const Bytes& b : news) {
          NET_SIS_quest_update_kill_creature m;
          if (b.size() < sizeof m) return false;
          std::memcpy(&m, b.data(), sizeof m);
          // The first run inserts the 100 ids and later runs overwrite them, so the size stays at
          // kQuests.
          counts[m.u16QuestID] = m.n16NewKillNum;
        }
        benchmark::DoNotOptimize(counts.size());
        return counts.size() == kQuests;
      });
  state.SetItemsProcessed(state.iterations() * kQuests);
  testfaces::RecordedFaces::unregisterAll();
}

BENCHMARK(BM_QuestKills)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
