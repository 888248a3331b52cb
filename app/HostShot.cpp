// The host's screenshot, through the sample's Camera.lua: the window opened
// as the main menu's button would, "Shot" tapped through the touch input,
// and the file told once the script's function heard it was written.
#include <string>

#include "HostJob.h"
#include "Script/CppLua.h"
#include "ZrExtend/ZrLayer.h"

bool HostJob::shot() {
  CppLua* host = CppLua::getInstance();
  switch (m_shotAct) {
    case 0:
      hostTrace("screenshot: the camera window opens");
      host->OpenLuaLayer("Camera", "Camera.Open");
      m_shotAct = 1;
      return false;
    case 1: {
      const ZrLayer* window = host->GetUsedLayer("Camera");
      if (!window || !window->isVisible()) return false;
      if (!hostWatchScript("Camera.Saved", "Camera.Saved")) {
        m_failure = "the camera window has no Camera.Saved";
        return false;
      }
      if (tap_button("Camera", "Shot").empty()) {
        m_failure = "the camera window has no Shot button";
        return false;
      }
      m_shotAct = 2;
      return false;
    }
    default:
      if (hostScriptCalls("Camera.Saved").empty()) return false;
      hostTrace(hostShotLine("world.jpg"));
      return true;
  }
}
