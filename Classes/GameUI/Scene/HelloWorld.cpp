/*
 * Picks a splash in init and lets a timed action on a node call updateHide, which asks the scene
 * manager for the next stage. The channel splash carries that call at the end of its fade; the
 * other paths use a plain wait on the scene. Sound is set up separately, on entering.
 */
#include "GameUI/Scene/HelloWorld.h"

#include "Base/ClientCfg.h"
#include "GameUI/Scene/FrontEndScene.h"
#include "GameUI/Scene/SceneManager.h"
#include "Sound/AudioPlayer.h"
#include "Utils/Uitls.h"
#include "platform/engine/actions/InstantActions.h"
#include "platform/engine/actions/IntervalActions.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/nodes/Layer.h"

namespace {

constexpr float kSplashWait = 1.5f;

// Built at first use; init reads it, so the id has to be set before the scene is created.
std::string& channelPackageId() {
  static std::string id;
  return id;
}

int setting(const char* key, int fallback) {
  return ClientCfg::getInstance()->getInt("Game_Data_Set", key, fallback);
}

}  // namespace

void HelloWorld::setChannelPackageId(const std::string& id) { channelPackageId() = id; }

bool HelloWorld::init() {
  if (!Scene::init()) return false;
  const std::string& channel = channelPackageId();
  const bool channelSplash =
      !channel.empty() && Uitls::shareHinstance()->applicationId() == channel;
  // When the channel's picture is missing, control falls through to the timed wait, so the black
  // layer still gives way to the next stage.
  if (channelSplash && showChannelSplash()) return true;
  if (!channelSplash) showGameSplash();
  runAction(engine::Sequence::create(engine::DelayTime::create(kSplashWait),
                                     engine::CallFunc::create([this] { updateHide(); })));
  return true;
}

// The black layer, and the channel's picture fading in and out; false when
// the picture is missing, leaving the black layer alone.
bool HelloWorld::showChannelSplash() {
  addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255)));
  engine::Node* picture = addCentredPicture(this, "qtrn1041.png");
  if (!picture) return false;
  // Starts fully transparent, so the picture does not flash before the fade-in.
  picture->setOpacity(0);
  picture->runAction(engine::Sequence::create(
      engine::FadeIn::create(0.8f), engine::DelayTime::create(0.9f), engine::FadeOut::create(0.9f),
      engine::CallFunc::create([this] { updateHide(); })));
  return true;
}

void HelloWorld::showGameSplash() {
  addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255)));
  addCentredPicture(this, "HelloWorld.png");
}

void HelloWorld::updateHide() { SceneManager::getInstance()->nextScene(); }

void HelloWorld::onEnter() {
  Scene::onEnter();
  AudioPlayer* audio = AudioPlayer::getSigletonPtr();
  // Each switch is on only for exactly 1; any other stored number counts as off.
  audio->SetSoundMute(setting("AllSoundMute", 0) == 1);
  audio->SetCanPlayMusic(setting("GameHadMusic", 1) == 1);
  audio->SetCanPlaySound(setting("GameHadSound", 1) == 1);
  // Stored as a percentage: 50 becomes 0.5.
  audio->setBackgroundVolume(static_cast<float>(setting("GameMusicValue", 50)) / 100.0f);
  audio->setEffectVolume(static_cast<float>(setting("GameSoundValue", 50)) / 100.0f);
  // Comes last, so the theme starts with the stored mute and volume already applied.
  audio->playerTheme();
}
