// The head bar over a role, as far as the roles drive it so far: its kind,
// its role, the name text and colour, and the hit points with their text.
// The labels, the bar pictures and the speech line draw nothing yet; the
// values are kept in the fields below.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/base/Color.h"
#include "platform/engine/nodes/Node.h"

class Role;

class RoleHeadBloodUi : public engine::Node {
 public:
  // Bar pictures by kind, set from the tuning table when the world starts.
  static std::string g_strBloodUIBK;
  static std::string g_strBloodUISelf;
  static std::string g_strBloodUIPOther;
  static std::string g_strBloodUIPlayer;
  static std::string g_strBloodUIPNPC;

  // Kind 0 other roles, 1 the local player, 2 other players, 3 NPCs.
  // Autoreleased.
  static RoleHeadBloodUi* create(int kind);

  void setRole(Role* role) { _pRole = role; }
  Role* getRole() const { return _pRole; }
  int getKind() const { return _nLocalRole; }

  // The name text; the node's own name stays as the engine keeps it.
  using engine::Node::setName;
  void setName(const char* utf8);
  const std::string& getName() const { return _strName; }
  void setNameColor(const engine::Color3B& color) { _clrName = color; }
  const engine::Color3B& getNameColor() const { return _clrName; }

  // The bar's percentage and the text "hp/max".
  void setBlood(int64_t hp, int64_t maxHp);
  // With true (and a name that is not empty and does not begin with a
  // space) the bar and its text are refreshed; the text itself is shown
  // only where the head bar's rules allow it.
  void setHpVisiable(bool visible);

  int getPercentage() const { return _percentage; }
  const std::string& getHpText() const { return _hpText; }

 private:
  int _nLocalRole = 0;
  Role* _pRole = nullptr;  // not held
  std::string _strName;
  engine::Color3B _clrName;
  int64_t _lastSetHp = 0;
  int64_t _lastSetMaxHp = 0;
  int _percentage = 0;
  std::string _hpText;
};
