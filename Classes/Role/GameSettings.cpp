/*
 * Keeps the joystick settings in memory over a settings store. The constructor reads the three
 * values once, with 33, 40 and 2 as defaults; after that each setter changes both the member and
 * the store, so the two stay equal.
 */
#include "Role/GameSettings.h"

#include "Base/ClientCfg.h"

namespace {

constexpr const char* kSection = "Game_joystick";

}  // namespace

GameSettings* GameSettings::m_pObject = nullptr;

GameSettings* GameSettings::getInstance() {
  if (!m_pObject) m_pObject = new GameSettings(*ClientCfg::getInstance());
  return m_pObject;
}

void GameSettings::destroyInstance() {
  delete m_pObject;
  // Cleared so that a later getInstance builds a new object and reads the store again.
  m_pObject = nullptr;
}

GameSettings::GameSettings(CfgStore& store)
    : m_store(store),
      m_iJoystickRangeX(store.getInt(kSection, "RangeX", 33)),
      m_iJoystickRangeY(store.getInt(kSection, "RangeY", 40)),
      m_iJoystickMode(store.getInt(kSection, "Mode", 2)) {}

void GameSettings::SetJoystickRangeX(int value) {
  m_iJoystickRangeX = value;
  m_store.setInt(kSection, "RangeX", value);
}

void GameSettings::SetJoystickRangeY(int value) {
  m_iJoystickRangeY = value;
  m_store.setInt(kSection, "RangeY", value);
}

void GameSettings::SetJoystickMode(int value) {
  m_iJoystickMode = value;
  m_store.setInt(kSection, "Mode", value);
}
