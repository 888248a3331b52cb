// The sound players over a writable folder of the test's own (also a
// search path, as the app makes it), with the engine's audio and both
// singletons back at their start, and the test server's HTTP side serving
// a content folder as the content server.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Sound/AudioPlayer.h"
#include "Sound/CSoundMgr.h"
#include "Texture/DownloadSettings.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/audio/AudioEngine.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"
#include "testserver/HttpServer.h"

class SoundTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    m_oldWritable = files->getWritablePath();
    m_oldSearch = files->getSearchPaths();
    files->setWritablePath(writable.path());
    files->addSearchPath(writable.path());
    ASSERT_TRUE(http.start(content.path()));
    DownloadSettings settings;
    settings.contentServer = http.url("/");
    setDownloadSettings(settings);
    resetPlayers();
  }
  void TearDown() override {
    resetPlayers();
    setDownloadSettings(DownloadSettings{});
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths(m_oldSearch);
    files->setWritablePath(m_oldWritable);
    EngineTest::TearDown();
  }

  static void resetPlayers() {
    AudioPlayer* p = player();
    p->_mapReloadCode.clear();
    p->_mapDownLoad.lock();
    p->_mapDownLoad.clear();
    p->_mapDownLoad.unlock();
    p->_mapSoundStatus.clear();
    p->_lastMusic.clear();
    p->_lastMusicPath.clear();
    p->m_SoundMute = false;
    p->m_bCanPlayMusic = true;
    p->m_bCanPlaySound = true;
    p->_mapSound.clear();
    p->_fSoundEffect = 0.0f;
    p->_fSoundMusicEffect = 1.0f;
    p->_fCloseBGM = 0.0f;
    sounds()->_mapEffectSound.clear();
    sounds()->endRound();
    audio()->reset();
  }

  static AudioPlayer* player() { return AudioPlayer::getSigletonPtr(); }
  static CSoundMgr* sounds() { return CSoundMgr::getHinstance(); }
  static engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
  static const std::vector<std::string>& calls() { return audio()->calls(); }

  // A sound file in the writable folder, by its relative path.
  std::string present(const std::string& relative) const {
    return writable.write(relative, "OggS");
  }
  // A sound file the content server serves, by its relative path.
  void served(const std::string& relative) const {
    content.write("public/soundogg/" + relative, "OggS served");
  }
  std::string full(const std::string& relative) const { return writable.path() + relative; }
  // The paths waiting for the download job, with their music names.
  static std::map<std::string, std::string> waiting() {
    std::lock_guard<c_safe_map<std::string, std::string>> lock(player()->_mapDownLoad);
    return player()->_mapDownLoad;
  }

  TempFolder writable{"sound-writable"};
  TempFolder content{"sound-content"};
  testserver::HttpServer http;

 private:
  std::string m_oldWritable;
  std::vector<std::string> m_oldSearch;
};
