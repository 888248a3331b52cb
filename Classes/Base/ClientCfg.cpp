// Sections and keys of the client's own operations: "Game_Data_Set" for the
// map scale, "GameInfoSave" for the last map of each role slot, "Role%d"
// for the looks of a role.
#include "Base/ClientCfg.h"

namespace {

const char* const kDataSet = "Game_Data_Set";
const char* const kInfoSave = "GameInfoSave";

std::string mapKey(int slot) { return "map" + std::to_string(slot); }
std::string roleSection(int slot) { return "Role" + std::to_string(slot); }

}  // namespace

ClientCfg* ClientCfg::getInstance() {
  static ClientCfg instance;
  return &instance;
}

ClientCfg::ClientCfg() : CfgStore("ClientConfig.cfg") {}

int ClientCfg::getScaleMap() { return getInt(kDataSet, "ScaleMap", 30); }

void ClientCfg::setScaleMap(int value) {
  setInt(kDataSet, "ScaleMap", value);
  flush();
}

void ClientCfg::setMap(const std::string& name) {
  _Mapname = name;
  // Filed under the slot selected at this moment, so SetRoleidx must come first: with slot 2 the
  // key is "map2".
  setString(kInfoSave, mapKey(_nSelectRole), name);
}

std::vector<std::string> ClientCfg::getMapName() {
  std::vector<std::string> maps;
  for (int slot = 0; slot < 3; ++slot) {
    // After setMap("B") on slot 0, with "A" stored for slot 1 and nothing for slot 2, the result
    // is B, A, B. Empty names drop out, so a position in the result need not be the slot number.
    std::string name = getString(kInfoSave, mapKey(slot), _Mapname);
    if (!name.empty()) maps.push_back(name);
  }
  return maps;
}

void ClientCfg::SaveRole(const std::string& body, const std::string& weapon,
                         const std::string& wing) {
  const std::string section = roleSection(_nSelectRole);
  setString(section, "body", body);
  setString(section, "weapon", weapon);
  setString(section, "wing", wing);
  // Writes the whole store, so a map name that setMap left in memory reaches the file here too.
  flush();
}

void ClientCfg::ReadRole(int slot, std::string& body, std::string& weapon, std::string& wing) {
  const std::string section = roleSection(slot);
  body = getString(section, "body", "");
  weapon = getString(section, "weapon", "");
  wing = getString(section, "wing", "");
}

// Steers later setMap and SaveRole calls; ReadRole takes its own slot.
void ClientCfg::SetRoleidx(int slot) { _nSelectRole = slot; }

int ClientCfg::getMapEdit() { return _nMapEdit; }
