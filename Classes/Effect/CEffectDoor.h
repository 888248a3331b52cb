// A door standing on one map tile, drawn with four frame animations:
// standing open, standing closed, opening and closing (each left out when
// its name is empty, and every state change skips a missing one). Opening
// and closing play once and then show the state they lead to. Told the
// local player's tile (the map manager tells each new one), an open door
// closes itself once the player is 6 tiles away, and any door not closed
// shuts at once from 31.
// Nothing opens a door yet, so doors stand closed. Main thread only.
#pragma once

#include <string>

#include "Base/CCMapPoint.h"
#include "platform/engine/nodes/Node.h"

class CLuaNode;

class CEffectDoor : public engine::Node {
 public:
  enum emDoorStatus { DS_CLOSED = 0, DS_OPENED = 1, DS_OPEN = 2, DS_CLOSE = 3 };

  // Each does nothing for an empty name.
  void loadOpen(const std::string& name);
  void loadOpened(const std::string& name);
  void loadClose(const std::string& name);
  void loadClosed(const std::string& name);
  // The four at once; the opening and closing ones hide at their end.
  void load(const std::string& opened, const std::string& closed, const std::string& opening,
            const std::string& closing);
  // The tile, and the door's place at its world position.
  void setMapPos(int x, int y);
  const CCMapPoint& getMapPos() const { return _pos; }
  bool isOpen() const { return _nStatus == DS_OPENED; }
  void reset() { showClosed(); }
  void openDoor();
  void closeDoor() {}
  void updateLocal(const CCMapPoint& tile);
  // Hides the door and its animations.
  void stop();

  CLuaNode* _pNodeOpened = nullptr;
  CLuaNode* _pNodeOpen = nullptr;
  CLuaNode* _pNodeClosed = nullptr;
  CLuaNode* _pNodeClose = nullptr;
  CCMapPoint _pos;
  emDoorStatus _nStatus = DS_CLOSED;

 private:
  // A new child loaded and stopped, or null for an empty name.
  CLuaNode* loadNode(const std::string& name);
  void showClosed();
  void showOpened();
  void playOpen();
  void playClose();
};
