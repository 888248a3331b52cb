// The host's rewards: what the reward window's script would do to claim
// the day's sign-in reward, and the result it shows: the server's answer
// and the sign-in level it brings.
#include <string>

#include "GameLogic/RewardMgr.h"
#include "HostJob.h"
#include "Proto/RewardMsg.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "Socket/net_view.h"

namespace {

void trace(const std::string& line) { hostTrace(line); }

constexpr int kSignCounter = 0;  // the daily counter of the sign-in

}  // namespace

// The answer and the sign-in level it brings come in one frame.
bool HostJob::reward() {
  LocalPlayer* me = RoleManager::getInstance()->getLocalPlayer();
  switch (m_rewardAct) {
    case 0:
      // Until the server sends the day's counters, the sign-in's reads as
      // done; the window waits for them.
      if (!m_dayCountersCame) return false;
      m_rewardAct = 2;
      if (me->getRoleDayClearInfo(kSignCounter) != 0) {
        trace("reward: the day's sign-in is done already");
        return true;
      }
      m_signAnswers.clear();
      trace("reward: claiming the day's sign-in reward");
      RewardMgr::getInstance()->sendSignReward();
      m_rewardAct = 1;
      return false;
    case 1: {
      if (m_signAnswers.empty()) return false;
      const uint32_t code = m_signAnswers.front();
      m_rewardAct = 2;
      if (code != 0)
        trace("reward: the sign-in refused, code " + std::to_string(code));
      else
        trace("reward: signed in, sign-in level " + std::to_string(me->m_nSignLevel));
      return true;
    }
    default:
      return true;
  }
}

unsigned int HostJob::on_day_counters(s_net_cmd*) {
  m_dayCountersCame = true;
  return 0;
}

unsigned int HostJob::on_sign_reward(s_net_cmd* cmd) {
  if (const auto* m = net_view<NET_SIS_get_sign_reward>(cmd, "NET_SIS_get_sign_reward"))
    m_signAnswers.push_back(m->dw_error);
  return 0;
}
