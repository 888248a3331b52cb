// The purses and the honour points, as the server reports them.
#include <string>

#include "Base/ChatInfo.h"
#include "Base/StringHelpers.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/StringMgr.h"
#include "Proto/MoneyMsg.h"
#include "Socket/net_view.h"

namespace {

// Takes over the balances the server reports and shows them. A handler first stores the new
// balance, in a purse field or as an attribute of the local player, then redraws the labels, and
// the handlers for changes finally write a chat line. The order counts, because refreshMoneyLabels
// reads the purse fields. Balances are absolute, so the reported change serves only to choose and
// fill the text.
constexpr int kHonourAttribute = 10018;  // ERA_RONGYU_POINT

// The text with its "***" replaced by the amount, on the system channel.
void moneyLine(int textId, const std::string& amount) {
  const std::string text = replaceStr(StringMgr::getInstance()->getString(textId), "***", amount);
  managerChat().ShowInfoByChatChannel(systemChatLine(text), true);
}
void moneyLine(int textId, int64_t amount) { moneyLine(textId, std::to_string(amount)); }

// Minus a negative amount, the lowest one included.
std::string lossOf(int64_t change) { return std::to_string(0 - static_cast<uint64_t>(change)); }

void refreshMoneyLabels(const PackageManager& items) {
  ManagerScriptHost& host = managerScriptHost();
  host.initBingLabel();
  host.UpdateGold(items._jinBi);
  host.UpdateYuanbao(items._yuanBao);
  host.UpdateBindGold(items._BangjinBi);
  host.UpdateBindYuanbao(items._bangDingYuanBao);
}

}  // namespace

// One generic lambda reads both layouts, which name these fields alike. It sets all four purses
// and writes no chat line, as nothing was gained or lost.
unsigned PackageManager::onInitStateMoney(s_net_cmd* cmd) {
  auto apply = [this](const auto& m) {
    _yuanBao = m.nBaiBaoYuanBao;
    _bangDingYuanBao = m.nBagYuanBao;
    _jinBi = m.n64BagSilver;
    _BangjinBi = m.n64BagBindSilver;
    refreshMoneyLabels(*this);
  };
  net_view_either<NET_SIS_get_role_init_state_money, NET_SIS_get_role_init_state_money_ex>(
      cmd, "NET_SIS_get_role_init_state_money", "NET_SIS_get_role_init_state_money_ex", apply);
  return 0;
}

unsigned PackageManager::onMoneyChange(s_net_cmd* cmd) {
  if (!net_named(cmd, "NET_SIS_bag_silver")) return 0;
  const auto* m = net_view<NET_SIS_bag_silver>(cmd, "NET_SIS_bag_silver");
  if (!m) return 0;
  const int32_t bind = m->bBind;
  // The flag picks the purse: 1 is the bound silver, 0 the free one. Another value changes
  // neither.
  if (bind == 1) _BangjinBi = m->n64CurSilver;
  if (bind == 0) _jinBi = m->n64CurSilver;
  refreshMoneyLabels(*this);
  const int64_t change = m->n64ChangeSilver;
  if (change > 0) moneyLine(bind != 0 ? 101044 : 101045, change);
  // A change of -300 on free silver fills text 101049 with "300", the sign being dropped by
  // lossOf. A change of 0 writes no line.
  if (change < 0) moneyLine(bind != 0 ? 101048 : 101049, lossOf(change));
  return 0;
}

// Shared by both message layouts; the change is widened to 64 bits, so the rest doesn't depend on
// the width of the field.
template <class Msg>
void PackageManager::onBaibaoYuanbaoChange_Impl(const Msg& m) {
  _yuanBao = m.nCurYuanBao;
  refreshMoneyLabels(*this);
  const int64_t change = m.nChangeYuanBao;
  // The loss line shows the change as it is, sign and all.
  if (change > 0) moneyLine(101046, change);
  if (change < 0) moneyLine(101050, change);
}

unsigned PackageManager::onBaibaoYuanbaoChange(s_net_cmd* cmd) {
  net_view_either<NET_SIS_baibao_yuanbao, NET_SIS_baibao_yuanbao_ex>(
      cmd, "NET_SIS_baibao_yuanbao", "NET_SIS_baibao_yuanbao_ex",
      [this](const auto& m) { onBaibaoYuanbaoChange_Impl(m); });
  return 0;
}

template <class Msg>
void PackageManager::onBagYuanbaoChanged_Impl(const Msg& m) {
  _bangDingYuanBao = m.nCurYuanBao;
  refreshMoneyLabels(*this);
  const int64_t change = m.nChangeYuanBao;
  moneyLine(change > 0 ? 101043 : 101047, change);
}

unsigned PackageManager::onBagYuanbaoChanged(s_net_cmd* cmd) {
  net_view_either<NET_SIS_bag_yuanbao, NET_SIS_bag_yuanbao_ex>(
      cmd, "NET_SIS_bag_yuanbao", "NET_SIS_bag_yuanbao_ex",
      [this](const auto& m) { onBagYuanbaoChanged_Impl(m); });
  return 0;
}

unsigned PackageManager::onRongYuChange(s_net_cmd* cmd) {
  if (!net_named(cmd, "NET_SIS_exploits")) return 0;
  const auto* m = net_view<NET_SIS_exploits>(cmd, "NET_SIS_exploits");
  if (!m) return 0;
  ManagerRoles& roles = managerRoles();
  // The points are kept on the local player, so without one the message is dropped before any
  // label or chat line.
  if (!roles.localPlayerId()) return 0;
  roles.setLocalAttribute(kHonourAttribute, m->n32CurExploits);
  refreshMoneyLabels(*this);
  const int32_t change = m->n32ChangeExploits;
  // A change of 0 counts as a gain here and is announced with text 2125.
  if (change >= 0)
    moneyLine(2125, change);
  else
    moneyLine(2127, lossOf(change));
  return 0;
}
