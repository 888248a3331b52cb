#include "GameUI/GameToucUI.h"

#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZrLabel.h"
#include "platform/engine/Engine.h"

GameToucUI* GameToucUI::create() { return engine::create<GameToucUI>(); }

// A began that answers false claims nothing: the listener's swallowing
// never applies, and moves and ends of that touch never come here.
bool GameToucUI::init() {
  if (!Layer::init()) return false;
  if (engine::Sprite* empty = engine::Sprite::create("empty.png")) addChild(empty);
  setContentSize(engine::Director::getInstance()->getWinSize());
  auto* listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return touchBegan(t, e); };
  listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { touchMoved(t, e); };
  listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { touchEnded(t, e); };
  listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { touchCancelled(t, e); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
  return true;
}

bool GameToucUI::touchBegan(engine::Touch* touch, engine::Event*) {
  scriptHost().SetTouchPoint(touch->getLocation());
  return false;
}

void GameToucUI::touchMoved(engine::Touch* touch, engine::Event*) {
  scriptHost().SetTouchPoint(touch->getLocation());
}

void GameToucUI::touchEnded(engine::Touch* touch, engine::Event*) {
  scriptHost().SetTouchPoint(touch->getLocation());
}

void GameToucUI::SetName(const std::string& name) {
  if (m_NameLabel) m_NameLabel->setString(name);
}
