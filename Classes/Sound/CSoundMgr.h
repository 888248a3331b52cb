// The sound table and the effects by id: "DB\SoundEffectsData.db" in the
// writable folder maps sound ids to sound files, and an id plays at most
// once per frame, however often it is asked for (a burst of hits or
// pick-ups sounds once). The pump ends each frame's counting. Main thread.
#pragma once

#include <map>
#include <string>

class CSoundMgr {
 public:
  // Ids 1 to kSoundSlots - 1 play; the counters are indexed by id.
  static constexpr int kSoundSlots = 2000;

  static CSoundMgr* getHinstance();

  // Reads the table; a later row of the same id replaces the earlier one.
  void initDB();
  // Clears every id's counter for the next frame.
  void endRound();
  // The id's effect, at once or after the delay in seconds (on the running
  // scene, so a scene change drops it).
  void playSoundEffect(int key);
  void playSoundEffect(int key, float delay);
  // The id's file as looping music.
  void playSoundBackGround(int key);
  void stopBackGround();
  void stopSoundEffect(int key);

  std::map<int, std::string> _mapEffectSound;
  // Requests of each id in this frame; stops at 2.
  unsigned char _cbCount[kSoundSlots] = {};

 private:
  const std::string* fileOf(int key) const;
};
