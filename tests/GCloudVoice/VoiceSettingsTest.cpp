// The voice service's app id and app key come from the build's settings,
// handed over by the product's own start-up.
#include <gtest/gtest.h>

#include <memory>

#include "BuildSettings.h"
#include "GCloudVoice/AppGCVoice.h"
#include "GameApplication.h"
#include "Map/MapManager.h"
#include "platform/android/JavaSide.h"
#include "platform/engine/Engine.h"
#include "platform/voice/VoiceEngine.h"

namespace {

TEST(VoiceSettings, TheProductStartUpRegistersTheAppIdAndKey) {
  engine::Director::getInstance()->reset();
  android::setProcessExitRecorded(true);
  AppGCVoice::destroyInstance();
  gcloud_voice::VoiceEngine::instance().reset();
  MapManager::getInstance();
  std::make_unique<GameApplication>().reset();
  AppGCVoice::getInstance();
  const auto calls = gcloud_voice::VoiceEngine::instance().calls("SetAppInfo");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args, (std::vector<std::string>{build_settings::kVoiceAppId,
                                                     build_settings::kVoiceAppKey, "0"}));
  AppGCVoice::destroyInstance();
  gcloud_voice::VoiceEngine::instance().reset();
  engine::Director::getInstance()->reset();
}

}  // namespace
