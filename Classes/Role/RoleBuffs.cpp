// The role's buffs: their effect groups (one reference each, filed by buff
// id), the flags their table rows switch on and the tint they choose. The
// team manager keeps the buff lists and calls in here when one changes.
#include <utility>
#include <vector>

#include "Act/CActorRole.h"
#include "DB/stuDBBuffer.h"
#include "Effect/CEffectManager.h"
#include "Effect/CEffectSkillBuffer.h"
#include "GameLogic/TeamMgr.h"
#include "Role/BuffColour.h"
#include "Role/Role.h"
#include "Role/RoleSources.h"

namespace {

constexpr int kShieldDepth = 11;  // RZN_MagicShield

// The entry's table row, looked up once and cached in the entry.
const stuDBBuffer* recordOf(BufferData& buff) {
  if (!buff.bdBuffer) buff.bdBuffer = roleMap().getBufferForDB(buff.iBuffID);
  return buff.bdBuffer;
}

}  // namespace

CEffectSkillBuffer* Role::newBuffer(int id) {
  CEffectSkillBuffer* buffer = CEffectManager::getInsatance()->createEffectBuffer(id);
  if (!buffer || buffer->getEffectCount() < 1) return nullptr;
  buffer->retain();
  buffer->setRider(isRider());
  return buffer;
}

void Role::attachBuffer(CEffectSkillBuffer* buffer) {
  if (!buffer->getParent()) _node->addChild(buffer, kShieldDepth);
}

void Role::addBufferID(int id, bool once) {
  auto found = _mapBufferEffectID.find(id);
  if (found != _mapBufferEffectID.end()) {
    if (!once) return;
    found->second->setRider(isRider());
    found->second->playEffect(this);
    return;
  }
  CEffectSkillBuffer* buffer = newBuffer(id);
  if (!buffer) return;
  buffer->SetEffectOnce(once);
  _mapBufferEffectID[id] = buffer;
  if (buffer->playEffect(this)) attachBuffer(buffer);
}

// A group without an end row ends at once inside PlayEndEffect, which
// takes it out of the map through the effects' own call back.
void Role::removeBufferID(int id, bool clear) {
  auto found = _mapBufferEffectID.find(id);
  if (found == _mapBufferEffectID.end()) return;
  CEffectSkillBuffer* buffer = found->second;
  if (!clear) {
    buffer->PlayEndEffect();
    return;
  }
  _mapBufferEffectID.erase(found);
  buffer->stopBufferEffect(true);
  buffer->release();
}

void Role::dropBuffers() {
  for (auto& [id, buffer] : std::exchange(_mapBufferEffectID, {})) {
    buffer->stopBufferEffect(true);
    buffer->release();
  }
}

// Resuming may end a group through the effects' call back, so the ids are
// walked from a copy and each looked up again.
void Role::updateBuffer() {
  std::vector<int> ids;
  for (auto& [id, buffer] : _mapBufferEffectID) ids.push_back(id);
  for (int id : ids) {
    auto found = _mapBufferEffectID.find(id);
    if (found == _mapBufferEffectID.end()) continue;
    CEffectSkillBuffer* buffer = found->second;
    if (!buffer) {
      _mapBufferEffectID.erase(found);
      continue;
    }
    if (buffer->isEndStatus() || buffer->getEffectOnce()) {
      _mapBufferEffectID.erase(found);
      buffer->stopBufferEffect(true);
      buffer->release();
      continue;
    }
    buffer->setRider(isRider());
    buffer->continuePlayEffect(this);
  }
}

// A group of this role under the same id gives way, its reference given
// up with it.
void Role::switchBuffer(Role* other) {
  if (!other || other == this) return;
  for (auto& [id, buffer] : std::exchange(other->_mapBufferEffectID, {})) {
    CEffectSkillBuffer*& entry = _mapBufferEffectID[id];
    if (entry && entry != buffer) {
      entry->stopBufferEffect(true);
      entry->release();
    }
    entry = buffer;
    buffer->retain();
    buffer->removeFromParentAndCleanup(false);
    _node->addChild(buffer, kShieldDepth);
    buffer->release();
    buffer->switchRole(this);
  }
}

void Role::continueMagicShield(int skillId) {
  auto found = _mapBufferEffectID.find(skillId);
  if (found != _mapBufferEffectID.end()) {
    found->second->continuePlayEffect(this);
    return;
  }
  CEffectSkillBuffer* buffer = newBuffer(skillId);
  if (!buffer) return;
  _mapBufferEffectID[skillId] = buffer;
  if (buffer->continuePlayEffect(this)) attachBuffer(buffer);
}

void Role::onAttackedPlay() {
  for (auto& [id, buffer] : _mapBufferEffectID)
    if (buffer) buffer->PlayBeat();
}

void Role::clearRoleBuffer() {
  _bHideNode = _bHideBlood = _bHideName = _bNotSelect = false;
  _bStoneLivel = _bWalkOnly = _bRunCrossPlayer = _bRunCrossMonster = false;
}

void Role::updateRoleBuffer() {
  clearRoleBuffer();
  _uRoleBuffer1 = 0;
  std::vector<BufferData>* list = TeamMgr::getInstance()->GetBuffData(_id);
  if (!list) return;
  for (BufferData& buff : *list)
    if (const stuDBBuffer* row = recordOf(buff)) _uRoleBuffer1 |= row->uEffect1;
  const auto bit = [this](unsigned mask) { return (_uRoleBuffer1 & mask) != 0; };
  _bHideNode = bit(0x1);
  _bHideBlood = bit(0x2);
  _bHideName = bit(0x4);
  _bNotSelect = bit(0x8);
  _bStoneLivel = bit(0x40);
  _bWalkOnly = bit(0x80);
  _bRunCrossPlayer = bit(0x100);
  _bRunCrossMonster = bit(0x200);
}

void Role::onBufferEnter(int) {
  updateRoleBuffer();
  const bool secondLife = isSecondLife();
  if (secondLife == _bSecondLife) return;
  _bSecondLife = secondLife;
  for (int part = RO_Body; part < RO_BodySimple; ++part)
    if (_pActorBody[part]) _pActorBody[part]->setDoubleBody(secondLife);
  playTransBody();
}

void Role::onBufferExit(int id) { onBufferEnter(id); }

// A colour wins over the chosen one with a higher group, or within the
// group with a priority not lower: the later of two equal buffs wins.
void Role::updateRolleColor() {
  std::vector<BufferData>* list = TeamMgr::getInstance()->GetBuffData(_id);
  if (!list) return;
  _roleColorTime = 0;
  BuffColour chosen;
  int group = -1;
  int priority = -1;
  for (BufferData& buff : *list) {
    const stuDBBuffer* row = recordOf(buff);
    if (!row || row->roleColor.empty()) continue;
    const BuffColour colour = readBuffColour(row->roleColor);
    if (colour.isWhite()) continue;
    if (row->groupType > group || (row->groupType == group && row->priority >= priority)) {
      chosen = colour;
      group = row->groupType;
      priority = row->priority;
      _roleColorTime = static_cast<float>(buff.iLeftTime);
    }
  }
  const bool grey = chosen.isGrey();
  const bool translucent = chosen.isTranslucent();
  setRoleGray(grey);
  _bRoleOpacity = translucent;
  setRoleColor(grey || translucent ? engine::Color3B::WHITE : chosen.tint());
}

void Role::setRoleColor(const engine::Color3B& colour) {
  for (CActorRole* actor : _pActorBody)
    if (actor) actor->setColor(colour);
}

void Role::setRoleColor(int rgb) {
  setRoleColor(engine::Color3B(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                               static_cast<uint8_t>(rgb)));
}

void Role::setRoleGray(bool gray) {
  for (CActorRole* actor : _pActorBody)
    if (actor) actor->setGray(gray);
}
