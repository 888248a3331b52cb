#include "GameUI/RoleHeadBloodUi.h"

std::string RoleHeadBloodUi::g_strBloodUIBK = "200100010117001";
std::string RoleHeadBloodUi::g_strBloodUISelf = "200100010117003";
std::string RoleHeadBloodUi::g_strBloodUIPOther = "200100010117002";
std::string RoleHeadBloodUi::g_strBloodUIPlayer = "200100010117004";
std::string RoleHeadBloodUi::g_strBloodUIPNPC = "200100010117005";

RoleHeadBloodUi* RoleHeadBloodUi::create(int kind) {
  auto* bar = new RoleHeadBloodUi();
  bar->_nLocalRole = kind;
  if (!bar->init()) {
    delete bar;
    return nullptr;
  }
  bar->autorelease();
  return bar;
}

void RoleHeadBloodUi::setName(const char* utf8) { _strName = utf8 ? utf8 : ""; }

// A bar with a little left stays visible: 1 to 4 percent show as 5. The
// product is taken wide: the values come from the server.
void RoleHeadBloodUi::setBlood(int64_t hp, int64_t maxHp) {
  __int128 percent = maxHp == 0 ? 100 : static_cast<__int128>(hp) * 100 / maxHp;
  if (percent >= 1 && percent <= 4) percent = 5;
  _percentage = static_cast<int>(percent);
  _hpText = std::to_string(hp) + "/" + std::to_string(maxHp);
  _lastSetHp = hp;
  _lastSetMaxHp = maxHp;
}

void RoleHeadBloodUi::setHpVisiable(bool visible) {
  if (!visible || _strName.empty() || _strName[0] == ' ') return;
  setBlood(_lastSetHp, _lastSetMaxHp);
}
