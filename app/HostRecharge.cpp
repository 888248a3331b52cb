// The host's recharge, through the sample's Recharge.lua: the window opened
// as the mall's button would, "Pay 600" tapped through the touch input,
// the address the Java side was handed told with its signature masked,
// then the window closed.
#include <string>

#include "HostJob.h"
#include "Script/CppLua.h"
#include "ZrExtend/ZrLayer.h"
#include "platform/android/JavaSide.h"

namespace {

void trace(const std::string& line) { hostTrace(line); }

// The address with the value of "Sign=" replaced by stars, up to the next
// "&"; the signature is never told.
std::string masked(std::string address) {
  const std::string mark = "Sign=";
  const size_t at = address.find(mark);
  if (at == std::string::npos) return address;
  const size_t from = at + mark.size();
  const size_t end = address.find('&', from);
  address.replace(from, (end == std::string::npos ? address.size() : end) - from, "****");
  return address;
}

}  // namespace

bool HostJob::recharge() {
  CppLua* host = CppLua::getInstance();
  android::JavaSide& java = android::JavaSide::instance();
  switch (m_rechargeAct) {
    case 0:
      trace("recharge: the recharge window opens");
      m_rechargeCalls = java.calls("ToWebUrl").size();
      host->OpenLuaLayer("Recharge", "Recharge.Open");
      m_rechargeAct = 1;
      return false;
    case 1: {
      const ZrLayer* window = host->GetUsedLayer("Recharge");
      if (!window || !window->isVisible()) return false;
      if (tap_button("Recharge", "pay").empty()) {
        m_failure = "the recharge window has no pay button";
        return false;
      }
      const auto calls = java.calls("ToWebUrl");
      if (calls.size() <= m_rechargeCalls || calls.back().args.empty()) {
        m_failure = "the recharge opened no address";
        return false;
      }
      trace("recharge: the Java side opens " + masked(calls.back().args.front()));
      if (tap_button("Recharge", "Close").empty()) {
        m_failure = "the recharge window has no Close button";
        return false;
      }
      m_rechargeAct = 2;
      return false;
    }
    default:
      return host->GetUsedLayer("Recharge") == nullptr;
  }
}
