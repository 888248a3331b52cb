// The update stage. It shows the hot update's progress, hands over to the
// server list once the common files are in place and the word filter has
// loaded, shows the per-server update after a server was chosen, then loads
// the data tables and queues itself as a background job that reads the
// custom resource index and goes on to the login.
#pragma once

#include <string>

#include "Texture/CThreadInstance.h"
#include "Utils/UpdateManager.h"
#include "platform/engine/nodes/Scene.h"

namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine
class ZrLabel;

class UpdateScene : public engine::Scene, public UpdateInterface, public CThreadInstance {
 public:
  UpdateScene();
  ~UpdateScene() override;
  // A scene that starts as if the server list had already been shown.
  static UpdateScene* createCustom();

  bool doThreadWork() override;
  void onUpdatePercent(UpdateState state, float percent) override;
  void onUpdateTips(UpdateState state, const std::string& text) override;

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  bool init() override;

  void setDownStatus(int status) { _nStatus = status; }
  int getDownStatus() const { return _nStatus; }
  UpdateManager* getUpdateManager() const { return _updateManager; }
  engine::ProgressTimer* getProgress() const { return _pProgress; }
  engine::Sprite* getPoint() const { return _point; }
  ZrLabel* getLabel() const { return _label; }

 private:
  void updateProgress();
  void setBar(float percent);
  void setText(const std::string& text);

  UpdateManager* _updateManager = nullptr;
  engine::ProgressTimer* _pProgress = nullptr;
  engine::Sprite* _point = nullptr;
  ZrLabel* _label = nullptr;
  int _nStatus = 0;
  // Set by UPDATE_END, cleared by a failure: no script runs before the
  // common files are in place.
  bool _commonReady = false;
};
