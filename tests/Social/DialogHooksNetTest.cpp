// The two NPC dialog hooks: the marriage NPC's options reach the proposal,
// the divorce and the reward, whose notices show which ran
// (SocialNetFixture.h).
#include <gtest/gtest.h>

#include "Social/MarryMgr.h"
#include "Social/SocialMgr.h"
#include "Social/UpMgr.h"
#include "SocialNetFixture.h"

namespace {

using namespace socialtest;

// Calls the dialog hooks directly and reads the result from the recorded notices and requests. The
// hooks are singletons that outlive a test, so the set-up clears the spouse and opens a dialog
// with a foreign NPC, 4444, which leaves the marriage hook disabled. A test then enables a hook
// with doTransScript() and picks options with onSelect().
class DialogHooksNetTest : public SocialNetFixture {
 protected:
  void SetUp() override {
    SocialNetFixture::SetUp();
    SocialMgr::getInstance()->m_SpouseID = kNone;
    faces.attributes[10007] = 1;  // a man, single and in no team
    MarryMgr::getInstance()->doTransScript(4444, 0);
  }
};

TEST_F(DialogHooksNetTest, TheMarriageOptionsWorkOnlyInThatNpcsDialog) {
  MarryMgr* marry = MarryMgr::getInstance();
  EXPECT_EQ(marry->_npcID, 0u);
  marry->onSelect(0);
  EXPECT_TRUE(noticeTexts().empty()) << "another NPC's dialog";
  marry->doTransScript(MarryMgr::kNpc, 77);
  EXPECT_EQ(marry->_npcSID, 77u);
  for (int option : {0, 1, 2, 3, -1}) marry->onSelect(option);
  EXPECT_EQ(noticeTexts(), (Names{t(120) + "/2", t(13045) + "/2", t(2172) + "/2"}))
      << "the proposal, the divorce, the reward; 3 and -1 nothing";
  EXPECT_EQ(marry->_npcID, MarryMgr::kNpc) << "kept after the options";
  marry->doTransScript(1003024, 78);
  marry->onSelect(0);
  EXPECT_TRUE(noticeTexts().empty()) << "disabled until that NPC's next dialog";
  // The serial is stored only for the hook's own NPC, so 78 does not replace 77.
  EXPECT_EQ(marry->_npcSID, 77u);
}

TEST_F(DialogHooksNetTest, TheSecondNpcsHookOnlyRemembersItsDialog) {
  UpMgr* up = UpMgr::getInstance();
  up->doTransScript(UpMgr::kNpc, 5);
  EXPECT_EQ(up->_npcID, UpMgr::kNpc);
  EXPECT_EQ(up->_npcSID, 5u);
  faces.attributes[10010] = 1;
  up->onSelect(0);
  EXPECT_TRUE(noticeTexts().empty());
  EXPECT_TRUE(requests().empty());
  up->doTransScript(MarryMgr::kNpc, 6);
  // A foreign NPC sets this hook's id to all ones, while the marriage hook goes to 0.
  EXPECT_EQ(up->_npcID, 0xFFFFFFFFu);
  EXPECT_EQ(up->_npcSID, 5u);
}

}  // namespace
