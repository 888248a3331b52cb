/*
 * Lends out text labels from a pool and takes them back for reuse. A label sits in either the free
 * list or the used list, and the one reference taken in addLabel moves with it until the
 * destructor. getLabelFromCache lends from the front, and pushBackToLabelCache returns to the
 * back.
 */
#include "Effect/EffectFontCache.h"

#include <algorithm>

#include "Effect/CEffectFont.h"
#include "Effect/EffectSources.h"
#include "GameLogic/AutoGameSetMgr.h"

EffectFontCache* EffectFontCache::getInstance() {
  static EffectFontCache instance;
  return &instance;
}

EffectFontCache::~EffectFontCache() {
  for (CEffectFont* label : _hpEffectLabel) label->release();
  for (CEffectFont* label : _usedLabel) label->release();
}

// Off screen: no action, hidden, in no layer.
void EffectFontCache::takeOff(CEffectFont* label) {
  label->stopAllActions();
  label->setVisible(false);
  label->removeFromParent();
}

bool EffectFontCache::addLabel() {
  CEffectFont* label = CEffectFont::create();
  if (!label) return false;
  label->retain();
  label->setVisible(false);
  _hpEffectLabel.push_back(label);
  return true;
}

void EffectFontCache::initLabelCache() {
  if (!labelCacheInit) {
    for (CEffectFont* label : _hpEffectLabel) label->release();
    _hpEffectLabel.clear();
    for (int i = 0; i < kLabels; ++i) addLabel();
    labelCacheInit = true;
  }
  // Runs on each call, not just the first, so calling this again pulls every lent label off the
  // screen.
  for (CEffectFont* label : _usedLabel) {
    takeOff(label);
    _hpEffectLabel.push_back(label);
  }
  _usedLabel.clear();
}

void EffectFontCache::takeBackCutLabels() {
  for (auto it = _usedLabel.begin(); it != _usedLabel.end();) {
    // A label whose layer went away has no parent and may never be handed back, so it is reclaimed
    // here.
    if ((*it)->getParent()) {
      ++it;
      continue;
    }
    takeOff(*it);
    _hpEffectLabel.push_back(*it);
    it = _usedLabel.erase(it);
  }
}

CEffectFont* EffectFontCache::getLabelFromCache() {
  if (AutoGameSetMgr::getInstance()->GetAutoGameFunEvent(EAutoGame_Hurt) == 0) return nullptr;
  if (_hpEffectLabel.empty()) takeBackCutLabels();
  // Cut labels are reclaimed first; only if there are none does the pool grow by one, beyond
  // kLabels if need be.
  if (_hpEffectLabel.empty() && !addLabel()) return nullptr;
  CEffectFont* label = _hpEffectLabel.front();
  _hpEffectLabel.pop_front();
  // A label that faded out shows again.
  label->setOpacity(255);
  label->setVisible(true);
  _usedLabel.push_back(label);
  effectMap().addBloodChild(label, 0, 0);
  return label;
}

void EffectFontCache::pushBackToLabelCache(CEffectFont* label) {
  auto found = std::find(_usedLabel.begin(), _usedLabel.end(), label);
  // A label already returned is ignored, so it cannot enter the free list twice and be lent to two
  // users.
  if (found == _usedLabel.end()) return;
  takeOff(label);
  _hpEffectLabel.push_back(label);
  _usedLabel.erase(found);
}
