// A player's name colour: the siege sides while a siege runs and the
// player stands in its area; else red and yellow by PK value, blue and
// orange for allied and warring guilds outside safe areas, grey under the
// grey-name buff, and otherwise the server's colour list, switched or
// blended over its interval.
#include <cmath>

#include "GameLogic/SvrConfigMsg.h"
#include "GameLogic/TeamMgr.h"
#include "Role/Player.h"
#include "Role/RoleManager.h"
#include "Role/RoleSources.h"

namespace {

constexpr int AT_Safe = 2;  // the area kind of a safe area

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kGreen(0, 255, 0);
const engine::Color3B kBlue(0, 0, 255);
const engine::Color3B kOrange(255, 127, 0);
const engine::Color3B kGrey(166, 166, 166);
const engine::Color3B kYellow(255, 255, 48);
const engine::Color3B kSiegeFoe(255, 51, 40);

// Rounds the change up. From 255 at -127.5 per second, one second gives ceil(-127.5) = -127 and so
// 128; from 0 at +127.5 it also gives 128.
uint8_t blendChannel(uint8_t from, float time, float change) {
  return static_cast<uint8_t>(static_cast<int>(from + std::ceil(time * change)));
}

}  // namespace

// One entry with a zero interval stops the clock in getCurNameColor, which then keeps returning
// this colour.
void Player::setDefaultNameColor(const engine::Color3B& colour) {
  _nameColors.assign(1, colour);
  _nameColorIntervalTime = 0;
  _showNameColorType = 0;
  _curNameColorIdx = 0;
}

void Player::initNameColor(float intervalTime, unsigned char showType) {
  _nameColorIntervalTime = intervalTime;
  _showNameColorType = showType;
  _curNameColorIdx = 0;
  if (showType != 1) return;
  // Starts past the end and feeds in a whole interval, so the call below wraps to entry 0 and
  // works out its blend rates at once. With three colours the index goes 3, 4, then 0. The list
  // must be filled before this, as both the index and the rates come from it.
  _curNameColorIdx = static_cast<uint8_t>(_nameColors.size());
  getCurNameColor(intervalTime);
}

// Moves the colour clock as well as reading it, so call it once per update. A step passes at most
// one entry and drops the surplus: with an interval of 1, a dt of 2.5 advances one colour and
// restarts at 0.
engine::Color3B Player::getCurNameColor(float dt) {
  const size_t count = _nameColors.size();
  if (_nameColorIntervalTime > 0) {
    _curNameColorTime += dt;
    if (_curNameColorTime >= _nameColorIntervalTime) {
      _curNameColorTime = 0;
      ++_curNameColorIdx;
      if (_curNameColorIdx >= count) _curNameColorIdx = 0;
      if (_showNameColorType == 1 && _curNameColorIdx < count) {
        const engine::Color3B& from = _nameColors[_curNameColorIdx];
        // The modulo lets the last colour blend back into the first; the check above keeps count
        // from being zero here.
        const engine::Color3B& to = _nameColors[(_curNameColorIdx + 1u) % count];
        _tmpNameColor[0] = (static_cast<float>(to.r) - from.r) / _nameColorIntervalTime;
        _tmpNameColor[1] = (static_cast<float>(to.g) - from.g) / _nameColorIntervalTime;
        _tmpNameColor[2] = (static_cast<float>(to.b) - from.b) / _nameColorIntervalTime;
      }
    }
  }
  // Reached with an empty list, for example.
  if (_curNameColorIdx >= count) return kWhite;
  const engine::Color3B& at = _nameColors[_curNameColorIdx];
  if (_showNameColorType != 1) return at;
  return engine::Color3B(blendChannel(at.r, _curNameColorTime, _tmpNameColor[0]),
                         blendChannel(at.g, _curNameColorTime, _tmpNameColor[1]),
                         blendChannel(at.b, _curNameColorTime, _tmpNameColor[2]));
}

bool Player::IsAttackCityAndInArea() {
  const CCMapPoint tile = getMapPosForMap();
  return roleWorld().GetAttackCityState() == 1 &&
         roleMap().is_in_attack_city_area(static_cast<float>(tile._X), static_cast<float>(tile._Y));
}

void Player::updatePlayerNameColor(float dt) {
  RoleManager* roles = RoleManager::getInstance();
  const LocalPlayer* local = roles->getLocalPlayer();
  // Without a local player this equals kNoGuild, so the siege shows green and the guild colours
  // are skipped.
  const uint32_t guild = local ? local->_guildID : kNoGuild;
  engine::Color3B colour = kWhite;
  if (IsAttackCityAndInArea()) {
    if (guild == kNoGuild || _guildID == kNoGuild)
      colour = kGreen;
    else
      colour = _guildID == guild ? kBlue : kSiegeFoe;
    // Repeated on each update, so a local player who changes mode inside the siege area is put
    // back to 1.
    if (isLocalPlayer() && getAttribute(ERA_PK_MODE) != 1) roles->SetBattleMode(1);
    setNameColor(colour);
    // Leaving here keeps the PK and guild colours from replacing the siege side.
    return;
  }
  const int pk = getRolePKValue();
  const SvrConfigMsg* config = SvrConfigMsg::getInstance();
  bool chosen = true;
  if (pk >= config->getPK_Red()) {
    colour = kRed;
  } else {
    // Cleared until a guild relation matches, so a player of an unrelated guild still reaches the
    // grey, yellow and list colours below.
    chosen = false;
    if (guild != kNoGuild && !isLocalPlayer() &&
        static_cast<int>(roleMap().checkRoleArea(this)) != AT_Safe) {
      const int64_t pair = RoleManager::getAlliaWarValue(_guildID, guild);
      chosen = true;
      // Alliance is tested before war, so a pair found in both shows blue.
      if (roles->isAlliaGuild(pair))
        colour = kBlue;
      else if (roles->isWarGuild(pair))
        colour = kOrange;
      else
        chosen = false;
    }
  }
  // Yellow ranks below the guild colours and the grey buff, unlike red. The list's clock runs only
  // in the last branch, so its animation pauses while another colour shows and resumes from the
  // same point.
  if (!chosen) {
    if (TeamMgr::getInstance()->IsHadBuff(_id, kGreyNameBuff, false))
      colour = kGrey;
    else if (pk >= config->getPK_Yellow())
      colour = kYellow;
    else
      colour = getCurNameColor(dt);
  }
  setNameColor(colour);
}
