// The host's look at the growth report: once one came, the role's soul
// value, its JingHua amounts and the two sums over its equipment slots
// (QiHun and strengthening), as the growth manager keeps them.
#include <map>
#include <string>

#include "GameLogic/ExternMgr.h"
#include "HostJob.h"

namespace {

// "8 +170, 15 +10", by attribute type; "none" for no bonus.
std::string totalsText(const std::map<int, int>& totals) {
  std::string text;
  for (const auto& [type, value] : totals)
    text += (text.empty() ? "" : ", ") + std::to_string(type) + " +" + std::to_string(value);
  return text.empty() ? "none" : text;
}

}  // namespace

// The manager handles the report after this, in the same dispatch; the
// next look tells what it made of it.
unsigned int HostJob::on_growth(s_net_cmd*) {
  m_growthDue = true;
  return 0;
}

void HostJob::follow_growth() {
  if (!m_growthDue) return;
  m_growthDue = false;
  ExternMgr* growth = ExternMgr::getInstance();
  std::string jingHua;
  for (int type = 0; type < 5; ++type)
    jingHua += (type ? " " : "") + std::to_string(growth->GetJinHua(type));
  hostTrace("growth: soul " + std::to_string(growth->GetSoulValue()) + ", JingHua " + jingHua +
            "; QiHun totals " + totalsText(growth->qiHunTotals()) + "; strengthening " +
            totalsText(growth->strengthenTotals()));
}
