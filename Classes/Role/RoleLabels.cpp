// The role's head bar: the forwarders of its lines and labels, the guild
// label and the speech.
#include <string>

#include "GameLogic/StringMgr.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "Role/LocalPlayer.h"
#include "Role/Role.h"
#include "Role/RoleManager.h"
#include "Script/CppLua.h"
#include "Social/GuildMgr.h"

namespace {

constexpr uint32_t kNoGuild = 0xFFFFFFFF;
constexpr int kCastleSuffixText = 10085;
constexpr engine::Color3B kGuildColour{255, 90, 0};
constexpr engine::Color3B kCastleColour{180, 0, 255};
constexpr engine::Color3B kOwnGuildColour{0, 12, 255};

}  // namespace

void Role::showRoleHeadHpUi(bool show) {
  // The head bar is optional. Without one, this and the forwarders below drop the call and keep
  // nothing for a bar made later.
  if (_roleHeadBloodUi) _roleHeadBloodUi->setHpVisiable(show);
}

void Role::setNameColor(const engine::Color3B& colour) {
  if (_roleHeadBloodUi) _roleHeadBloodUi->setNameColor(colour);
}

void Role::setNameColor(int rgb) {
  // The colour is packed as 0xRRGGBB: 0xFF5A00 gives 255, 90, 0. The casts keep the low eight
  // bits, so anything above bit 23 is ignored.
  setNameColor(engine::Color3B(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                               static_cast<uint8_t>(rgb)));
}

void Role::setNameOpacity(int opacity) {
  if (_roleHeadBloodUi) _roleHeadBloodUi->setNameOpacity(opacity);
}

void Role::setLabelName(int index, const std::string& text) {
  if (_roleHeadBloodUi) _roleHeadBloodUi->setLabelName(index, text);
}

void Role::clearLabelName() {
  if (_roleHeadBloodUi) _roleHeadBloodUi->clearLabelName();
}

void Role::updateLabel() {
  if (_roleHeadBloodUi) _roleHeadBloodUi->updateLabel();
}

void Role::setGuildName(const std::string& name) {
  if (_roleHeadBloodUi) _roleHeadBloodUi->setGuildName(name);
}

void Role::setGuildPosName(const std::string& name) {
  if (_roleHeadBloodUi) _roleHeadBloodUi->setGuildPosName(name);
}

void Role::setGuildNameColor(const engine::Color3B& colour) {
  if (_roleHeadBloodUi) _roleHeadBloodUi->setGuildNameColor(colour);
}

// The role manager queues a role whose guild name is not known yet and
// labels it when the name arrives.
void Role::setGuild(uint32_t guildId) {
  // The id is stored even without a head bar, because other roles' labels are compared with the
  // local player's id below.
  _guildID = guildId;
  if (!_roleHeadBloodUi) return;
  if (guildId == kNoGuild) {
    _roleHeadBloodUi->setGuildName("");
    _roleHeadBloodUi->setGuildPosName("");
    return;
  }
  RoleManager* roles = RoleManager::getInstance();
  std::string name = roles->getGuildName(_id, guildId);
  // Until the name is known the label stays as it was; nothing is blanked here.
  if (name.empty()) return;
  engine::Color3B colour = kGuildColour;
  if (guildId == GuildMgr::getInstance()->getCastleGuildId()) {
    colour = kCastleColour;
    name += StringMgr::getInstance()->getString(kCastleSuffixText);
  }
  const LocalPlayer* local = roles->getLocalPlayer();
  // The own guild's colour is chosen last and so wins over the castle colour, while the castle
  // suffix stays in the name. For the local player itself the test holds too, since its id was
  // stored above.
  if (local && local->_guildID == guildId) colour = kOwnGuildColour;
  _roleHeadBloodUi->setGuildNameColor(colour);
  _roleHeadBloodUi->setGuildName(name);
}

void Role::ShowTalkPaoPao(const std::string& text) {
  // The bubble shows the speaker's name first, as in "Name:text".
  if (_roleHeadBloodUi) _roleHeadBloodUi->SetTalkString(_roleHeadBloodUi->getName() + ":" + text);
}

void Role::addSay(const std::string& msg) {
  if (!_roleHeadBloodUi) return;
  // The script gets the first chance to show the line; a true answer means it did, and the bar's
  // own bubble is then skipped.
  if (CppLua::getInstance()->DoLuaSay(_id, msg, _roleHeadBloodUi->getSayNode())) return;
  _roleHeadBloodUi->addSay(msg);
}

void Role::reloadSayReocod() {
  // A line recorded under this role's id is shown again through addSay, so the script is asked
  // again as well.
  const std::string said = RoleManager::getInstance()->getSayRecode(_id);
  if (!said.empty()) addSay(said);
}

void Role::onLoadEnd() {
  updateRolleColor();
  reloadSayReocod();
}
