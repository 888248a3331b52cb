// The client's settings, "ClientConfig.cfg" in the writable folder: frame
// rate, sound, joystick, skill keys and the like for the features, and the
// map scale, the last map and the role looks for its own operations.
#pragma once

#include <string>
#include <vector>

#include "Base/CfgStore.h"

class ClientCfg : public CfgStore {
 public:
  static ClientCfg* getInstance();

  // The game uses getInstance(); a test builds its own over its writable
  // folder.
  ClientCfg();

  int getScaleMap();
  // Flushes.
  void setScaleMap(int value);
  // Keeps the name as the current map and stores it for the selected role
  // slot; no flush.
  void setMap(const std::string& name);
  // The stored maps of slots 0 to 2 that are not empty, in slot order; the
  // current map stands in for a slot without one.
  std::vector<std::string> getMapName();
  // Stores the looks of the selected role slot and flushes.
  void SaveRole(const std::string& body, const std::string& weapon, const std::string& wing);
  void ReadRole(int slot, std::string& body, std::string& weapon, std::string& wing);
  void SetRoleidx(int slot);
  int getMapEdit();

 private:
  std::string _Mapname;
  int _nSelectRole = 0;
  int _nMapEdit = 0;
};
