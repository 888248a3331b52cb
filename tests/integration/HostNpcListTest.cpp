// The host's NPC list on the field, the client in this process as the
// host runs it, against the test server's sample world over 127.0.0.1 in
// both layouts: the sample's NpcList.lua lists the NPC the field's map
// data places, the village head, and a tap on its row travels beside him;
// the arrival asks for his talk, whose window the server's answer opens.
#include <string>
#include <vector>

#include "HostLakeRun.h"

namespace {

class HostNpcList : public hostrun::HostLakeRun {
 protected:
  void SetUp() override { startWorld("npclist", false); }
};

TEST_P(HostNpcList, ARowTravelsToItsNpcAndTheArrivalAsksForTheTalk) {
  android::LogCapture log;
  run({"10:npclist"}, 0);
  const std::vector<std::string> told = hostrun::hostLines(log);
  std::string all;
  for (const std::string& line : told) all += line + "\n";
  ASSERT_FALSE(HasFatalFailure()) << all;
  EXPECT_TRUE(hostrun::toldInOrder(
      told, {"npc list: 1 NPC: 老村长", "npc list: travelling to 老村长 at 3,8",
             "NpcList: [npc1] tapped, NpcList.Go1",
             // The NPC's own tile is blocked: the travel ends beside it.
             "npc list: arrived at 4,7",
             "NpcTalk shows panel talkFrame, label text 'Welcome to the field', button option "
             "'OK'",
             "NpcTalk: [option] tapped, NpcTalk.Choose", "NpcTalk closed"}))
      << all;
}

INSTANTIATE_TEST_SUITE_P(Layouts, HostNpcList, ::testing::ValuesIn(hostrun::kLayouts),
                         hostrun::layoutName);

}  // namespace
