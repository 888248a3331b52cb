// The host's settings window, through the sample's Settings.lua: opened as
// the main menu's button would, its music, zoom, frame-rate, joystick and
// "Display" tab buttons tapped through the touch input, then "Close",
// which saves; each setting is then told as the settings file holds it.
#include <sstream>
#include <string>

#include "HostJob.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "Script/CppLua.h"
#include "ZrExtend/ZrLayer.h"
#include "platform/engine/FileUtils.h"

namespace {

void trace(const std::string& line) { hostTrace(line); }

const char* const kButtons[] = {"music", "zoom", "fps", "joystick", "display"};

// The line "key=value" of the section in the settings file; "" when absent.
std::string storedLine(const std::string& text, const std::string& section,
                       const std::string& key) {
  std::istringstream lines(text);
  std::string line, current;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') {
      current = line.substr(1, line.find(']') - 1);
      continue;
    }
    if (current == section && line.rfind(key + "=", 0) == 0) return line;
  }
  return {};
}

}  // namespace

bool HostJob::settings() {
  CppLua* host = CppLua::getInstance();
  switch (m_settingsAct) {
    case 0:
      trace("settings: the settings window opens");
      host->OpenLuaLayer("Settings", "Settings.Open");
      m_settingsAct = 1;
      return false;
    case 1: {
      const ZrLayer* window = host->GetUsedLayer("Settings");
      if (!window || !window->isVisible()) return false;
      for (const char* name : kButtons)
        if (tap_button("Settings", name).empty()) {
          m_failure = std::string("the settings window has no button ") + name;
          return false;
        }
      if (tap_button("Settings", "Close").empty()) {
        m_failure = "the settings window has no Close button";
        return false;
      }
      m_settingsAct = 2;
      return false;
    }
    default: {
      if (host->GetUsedLayer("Settings")) return false;
      engine::FileUtils* files = engine::FileUtils::getInstance();
      const std::string text =
          files->getStringFromFile(files->getWritablePath() + "ClientConfig.cfg");
      const std::string tab =
          "SettingsTab_" + std::to_string(RoleManager::getInstance()->getLocalPlayer()->_id);
      const struct {
        const char* what;
        const char* section;
        std::string key;
      } kept[] = {{"music volume", "Game_Data_Set", "GameMusicValue"},
                  {"map zoom", "Game_Data_Set", "ScaleMap"},
                  {"frame rate", "Game_Data_Set", "Fps"},
                  {"joystick mode", "Game_joystick", "Mode"},
                  {"kept tab", "Custom_Data", tab}};
      for (const auto& k : kept) {
        const std::string line = storedLine(text, k.section, k.key);
        trace(std::string("settings: ") + k.what + " stored as [" + k.section + "] " +
              (line.empty() ? k.key + " missing" : line));
      }
      return true;
    }
  }
}
