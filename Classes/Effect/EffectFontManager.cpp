/*
 * Turns a hit, a heal or a miss into a label that animates over a role and then goes back to the
 * pool. initLabelCache comes first, since a number whose type has no style shows nothing. Both
 * effects take a label, place it and run a sequence whose last step returns it, so the actions
 * alone decide how long the label is out.
 */
#include "Effect/EffectFontManager.h"

#include "Effect/CEffectFont.h"
#include "Effect/EffectFontCache.h"
#include "platform/engine/actions/ActionEase.h"
#include "platform/engine/actions/InstantActions.h"
#include "platform/engine/actions/IntervalActions.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/actions/Spawn.h"
#include "platform/engine/base/Random.h"

namespace {

constexpr int16_t kCritical = 1;
constexpr float kNumberScale = 0.6f;

// The callback holds a bare pointer and no reference of its own; the pool holds the label while it
// is on screen.
engine::CallFunc* backToPool(CEffectFont* label) {
  return engine::CallFunc::create(
      [label] { EffectFontCache::getInstance()->pushBackToLabelCache(label); });
}

}  // namespace

EffectFontManager* EffectFontManager::getInstance() {
  static EffectFontManager instance;
  return &instance;
}

// Runs again at each opening, so changes made to types -1, 0 and 1 are overwritten, while styles
// of other types stay.
void EffectFontManager::initLabelCache() {
  EffectFontCache::getInstance()->initLabelCache();
  SetCustomHPChange(-1, "yellow", -4, engine::Vec2(40, 50), engine::Vec2(60, 60));
  SetCustomHPChange(0, "green", -2, engine::Vec2(0, 100), engine::Vec2(0, 80));
  SetCustomHPChange(1, "red", -4, engine::Vec2(60, 100), engine::Vec2(80, 80));
}

void EffectFontManager::SetCustomHPChange(int16_t type, const char* fontKey, float spacing,
                                          const engine::Vec2& beginPos,
                                          const engine::Vec2& endPos) {
  _mapHpChange[type] = HPChangeInfo{fontKey ? fontKey : "", spacing, beginPos, endPos};
}

// The pointer leads into the table: a later SetCustomHPChange of the same type changes what it
// shows.
const EffectFontManager::HPChangeInfo* EffectFontManager::style(int16_t type) const {
  auto found = _mapHpChange.find(type);
  return found == _mapHpChange.end() ? nullptr : &found->second;
}

void EffectFontManager::hpChangeEffect(int64_t value, int16_t type, const engine::Vec2& pos,
                                       float z, const engine::Vec2& dir) {
  const HPChangeInfo* found = style(type);
  // Tested before a label is taken; one taken and then left without actions would not return by
  // itself.
  if (!found) return;
  CEffectFont* label = EffectFontCache::getInstance()->getLabelFromCache();
  if (!label) return;
  const int word = type == kCritical ? _critWord : type;
  label->setLocalZOrder(static_cast<int>(z + 1));
  label->setScale(kNumberScale);
  label->setTextNumber(value, found->fontKey.c_str(), word, found->spacing);
  // Mirrored on a copy: the table keeps the style as it was set.
  HPChangeInfo shown = *found;
  // Numbers drift away from the attacker. With dir (-1, 0) the damage style starts at x -40
  // instead of 40 and travels -60 instead of 60; y is kept.
  if ((dir.x == 0 && dir.y > 0) || dir.x < 0) {
    shown.beginPos.x = -shown.beginPos.x;
    shown.endPos.x = -shown.endPos.x;
  }
  // Shifts each number by 0 to 9 on both axes, so hits on one spot seldom cover each other
  // exactly.
  const auto r1 = static_cast<float>(engine::Random::rand() % 10);
  const auto r2 = static_cast<float>(engine::Random::rand() % 10);
  label->setPosition(pos + engine::Vec2(shown.beginPos.x + r1, shown.beginPos.y + r2));
  auto* rise = engine::EaseSineOut::create(engine::MoveBy::create(1.0f, shown.endPos));
  // The 0.4 s and 0.6 s steps add up to the 1 s of the rise, so both end together and the label
  // returns right then.
  auto* pulse = engine::Sequence::create(
      engine::ScaleTo::create(0.4f, 1.0f),
      engine::Spawn::create(engine::ScaleTo::create(0.6f, 0.8f),
                            engine::EaseSineOut::create(engine::FadeOut::create(0.6f))));
  label->runAction(engine::Sequence::create(engine::Spawn::create(rise, pulse), backToPool(label)));
}

void EffectFontManager::missEffect(const engine::Vec2& pos, float z, uint32_t roleId) {
  CEffectFont* label = EffectFontCache::getInstance()->getLabelFromCache();
  if (!label) return;
  label->roleId = roleId;
  label->setLocalZOrder(static_cast<int>(z + 1));
  label->setDodge(_missWord);
  label->setPosition(pos + engine::Vec2(0, 120));
  label->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                            engine::FadeOut::create(1.3f), backToPool(label)));
  label->setVisible(true);
}
