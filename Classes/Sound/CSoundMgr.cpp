/*
 * Turns sound ids into file names through a table read once from the database, and hands the files
 * to AudioPlayer. initDB has to run first, since an id without a row is silently ignored. Effects
 * also pass a per-frame counter that endRound clears, while music uses the table alone.
 */
#include "Sound/CSoundMgr.h"

#include <algorithm>

#include "DB/DB_CMD.h"
#include "Sound/AudioPlayer.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/actions/InstantActions.h"
#include "platform/engine/actions/IntervalActions.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/nodes/Scene.h"

namespace {

constexpr const char* kSoundTableFile = "DB\\SoundEffectsData.db";

}  // namespace

CSoundMgr* CSoundMgr::getHinstance() {
  static CSoundMgr instance;
  return &instance;
}

void CSoundMgr::initDB() {
  DB_CMD cmd(engine::FileUtils::getInstance()->getWritablePath() + kSoundTableFile,
             "SELECT * FROM SoundEffectsData", false);
  while (cmd.retrieve_row()) _mapEffectSound[cmd.get_integer32("Key")] = cmd.get_text("MusicFile");
}

void CSoundMgr::endRound() { std::fill(std::begin(_cbCount), std::end(_cbCount), 0); }

const std::string* CSoundMgr::fileOf(int key) const {
  auto found = _mapEffectSound.find(key);
  return found == _mapEffectSound.end() ? nullptr : &found->second;
}

void CSoundMgr::playSoundEffect(int key) {
  if (key <= 0 || key >= kSoundSlots) return;
  // The first request plays and the second only raises the counter to 2. Stopping there keeps the
  // unsigned char from wrapping to 0 after 256 requests, which would play the sound again within
  // the frame.
  if (_cbCount[key] >= 2) return;
  const std::string* file = fileOf(key);
  if (!file) return;
  if (_cbCount[key]++ == 0) AudioPlayer::getSigletonPtr()->playerEffect(*file, false);
}

void CSoundMgr::playSoundEffect(int key, float delay) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return;
  // The counter is checked when the delay ends, so delayed requests that fall due in the same
  // frame share one playback.
  scene->runAction(engine::Sequence::create(
      engine::DelayTime::create(delay),
      engine::CallFunc::create([key] { CSoundMgr::getHinstance()->playSoundEffect(key); })));
}

void CSoundMgr::playSoundBackGround(int key) {
  // No upper bound is needed here because music touches no counter, so ids from 2000 up work too.
  if (key == 0) return;
  if (const std::string* file = fileOf(key))
    AudioPlayer::getSigletonPtr()->playerMusic(*file, true);
}

void CSoundMgr::stopBackGround() { AudioPlayer::getSigletonPtr()->stopMusic(true); }

void CSoundMgr::stopSoundEffect(int key) {
  if (key == 0) return;
  if (const std::string* file = fileOf(key)) AudioPlayer::getSigletonPtr()->stopEffect(*file);
}
