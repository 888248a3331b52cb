// What the login and role-selection managers ask of the stage switcher,
// which stands above them: the scene manager implements it and the
// application registers it at start-up. Until one is registered nothing
// switches. Main thread only.
#pragma once

class StageSwitch {
 public:
  virtual ~StageSwitch() = default;
  // One stage forward: from role selection, the world.
  virtual void nextScene() = 0;
  // The login stage (or the server list when that is the login stage).
  virtual void gotoLoginScene() = 0;
  virtual void gotoSelectRole() = 0;
  // The stage shown before the running one; a switcher that keeps none
  // stays where it is.
  virtual void backScene() {}
};

// Registration; nullptr unregisters. The switcher must outlive its use.
void setStageSwitch(StageSwitch* stages);
StageSwitch* stageSwitch();
