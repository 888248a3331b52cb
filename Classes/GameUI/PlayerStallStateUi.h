// The stall sign over a player who runs a stall: a board picture with the
// stall's name on it, in a holder node the player adds to its display. The
// name is a plain label: a stall title comes from a player, and its markup
// shows as written. Main thread only.
#pragma once

#include <string>

namespace engine {
class Node;
}

class PlayerStallStateUi {
 public:
  static constexpr const char* kBoardPicture = "200100010107001";
  static constexpr int kNameTag = 0;

  PlayerStallStateUi();
  ~PlayerStallStateUi();
  PlayerStallStateUi(const PlayerStallStateUi&) = delete;
  PlayerStallStateUi& operator=(const PlayerStallStateUi&) = delete;

  // The board and the label are made at the first call.
  void setStallName(const std::string& name);
  // Empty before any name.
  std::string getStallName() const;
  engine::Node* getNode() const { return _node; }

 private:
  engine::Node* _node = nullptr;  // held
};
