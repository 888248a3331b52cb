// The head bar over a role: the name line, the guild line and extra label
// lines stacked above one another, the HP bar over its background with an
// optional "hp/max" text, a speech line shown for five seconds and a node
// that holds chat bubbles. The role places it and drives it; every
// position here is in the head bar's own space, y up.
//
// Speech and bubbles come from players ("name: text"), so both read their
// markup in the rich text's player-text mode: a link that would call a Lua
// function shows as plain text.
//
// A part that is missing (no name line, no bar, no say node) makes the
// operations on it do nothing; setBlood logs the bar's absence. Main
// thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Base/s_net_cmd.h"
#include "platform/engine/base/Color.h"
#include "platform/engine/base/Vec2.h"
#include "platform/engine/nodes/Node.h"

class CLuaNode;
class MultiText;
class Role;
class ZrLabel;
class ZrProgressTimer;

class RoleHeadBloodUi : public engine::Node {
 public:
  // Bar pictures by kind, set from the tuning table when the world starts.
  static std::string g_strBloodUIBK;
  static std::string g_strBloodUISelf;
  static std::string g_strBloodUIPOther;
  static std::string g_strBloodUIPlayer;
  static std::string g_strBloodUIPNPC;

  static constexpr float kLineStep = 15;    // between stacked lines
  static constexpr float kTalkSeconds = 5;  // a speech line shows this long
  static constexpr int kNameRoom = 256;     // bytes of a UTF-16 name as UTF-8

  // Kind 0 other roles, 1 the local player, 2 other players, 3 NPCs; it
  // chooses the bar picture only. Autoreleased; null when the init fails.
  static RoleHeadBloodUi* create(int kind);
  ~RoleHeadBloodUi() override;
  bool init() override;

  void setRole(Role* role) { _pRole = role; }
  Role* getRole() const { return _pRole; }
  void SetLocalRole(int kind) { _nLocalRole = kind; }
  int getKind() const { return _nLocalRole; }

  // The bar's percentage (100 for a maximum of 0; 1 to 4 show as 5) and
  // the text "hp/max". The product is taken wide: the values come from
  // the server.
  void setBlood(int64_t hp, int64_t maxHp);
  void showHPProgress(bool show);
  // Whether the HP text may show; the first argument is not used.
  void setHpVisiable(bool visible, bool showNumber);
  // Shows or hides the HP text as the switch allows and, when shown,
  // refreshes bar and text; nothing for a shown bar whose name is empty or
  // begins with a space.
  void setHpVisiable(bool visible);

  // The name text; the node's own name stays as the engine keeps it.
  using engine::Node::setName;
  void setName(const char* utf8);
  // Converted into at most kNameRoom bytes, cut between whole characters.
  void setName(const WCHAR* utf16);
  // The name line's text; empty without one.
  std::string getName() const;
  void setNameColor(const engine::Color3B& color);
  void setNameColor(int r, int g, int b);
  const engine::Color3B& getNameColor() const { return _clrName; }
  // A white name shows green while the highlight is on.
  void showNameLight(bool show);
  void setNameOpacity(int opacity);
  void showName(bool show);

  void setGuildName(const std::string& name);
  void setGuildPosName(const std::string& name);
  void updateName();
  void showGuildName(bool show);

  // Extra line `idx`: a line that exists takes the text; otherwise a text
  // that is not empty makes the line. The caller re-stacks.
  void setLabelName(int idx, const std::string& text);
  void clearLabelName();
  void showLabel(bool show);
  // From the top: the extra lines from the highest index down, the name
  // line, the guild line; each visible and not empty, kLineStep apart.
  void updateLabel();

  // Moves the name, the bar and the HP text from their base positions.
  void offetBlood(int offsetName, int offsetBlood, int offsetBloodNum);
  void setNamePos(const engine::Vec2& point);
  void setBloodPos(const engine::Vec2& point);
  void setBloodTxtPos(const engine::Vec2& point);

  // The speech line for kTalkSeconds; a new text restarts the time.
  void SetTalkString(const std::string& text);
  // One chat bubble in the say node in place of any before; an empty text
  // only clears.
  void addSay(const std::string& msg);
  engine::Node* getSayNode() const { return _pSayNode; }

  // Kept for the roles' calls; they change nothing.
  void setGuildNameColor(const engine::Color3B&) {}
  void setGuildNamePos(const engine::Vec2&) {}
  void setVip(int) {}
  void setRedLip(bool) {}
  void updateDisplay() {}

  // The parts, for the roles and for reading what shows.
  ZrLabel* getNameLabel() const { return _name; }
  ZrLabel* getGuildLabel() const { return _guildName; }
  ZrLabel* getHpLabel() const { return _hpLabel; }
  CLuaNode* getHpBack() const { return _hpBack; }
  ZrProgressTimer* getHpBar() const { return _hp; }
  engine::Node* getLabelNode() const { return _pNodeLabel; }
  ZrLabel* getLabel(int idx) const;
  MultiText* getTalkInfo() const { return _TalkInfo; }
  const std::string& getGuildName() const { return _GuildName; }
  const std::string& getGuildPosName() const { return _GuildPosName; }
  // The bar's percentage and the HP text; 0 and empty without them.
  float getPercentage() const;
  std::string getHpText() const;

 private:
  // The colour the lines show for a stored colour under the highlight.
  engine::Color3B shownColor() const;
  void colourLines(const engine::Color3B& color);
  void setNameText(const std::string& utf8);

  std::string _GuildName;
  std::string _GuildPosName;
  std::string _strName;
  std::map<int, ZrLabel*> _mapLabel;  // children of _pNodeLabel
  engine::Node* _pNodeLabel = nullptr;
  ZrLabel* _name = nullptr;
  bool _bNameLight = false;
  ZrLabel* _hpLabel = nullptr;
  CLuaNode* _hpBack = nullptr;
  ZrProgressTimer* _hp = nullptr;
  int64_t _lastSetHp = 0;
  int64_t _lastSetMaxHp = 0;
  bool _bShowBloodNub = true;
  ZrLabel* _guildName = nullptr;
  MultiText* _TalkInfo = nullptr;
  engine::Color3B _clrName{255, 255, 255};
  engine::Vec2 _ptOldName;
  engine::Vec2 _ptName;
  engine::Vec2 _ptOldBlood;
  int _nLocalRole = 0;
  Role* _pRole = nullptr;  // the owner; not held
  engine::Node* _pSayNode = nullptr;
};
