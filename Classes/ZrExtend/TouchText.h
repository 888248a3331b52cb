// A tappable caption (kind NT_TouchText): underlined, in square brackets or
// plain, flashing in the inverse colour for 0.125 s on every tap, then
// calling its Lua function or carrying out its typed action (walk to a
// map tile or an NPC, the shop key, an item's tip). It is built from a link
// code ("<*TouchText;Key=value;...;>") or by a script's calls.
//
// A link with a Lua function or value claims the touches on its caption by
// itself; the others answer only when their rich text routes a click to
// them. The Lua function is called only when the script host finds it to be
// one of the game's own; any other name calls nothing and logs one line.
// The action may rewrite or close the text that holds the link: the link
// holds a reference on itself across the tap.
//
// An item or equipment link holds its scratch item record (counted by the
// item manager) until it is destroyed. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Base/ItemDefine.h"
#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/base/Color.h"
#include "platform/engine/base/Rect.h"
#include "platform/engine/nodes/Node.h"

namespace engine {
class DrawNode;
class Event;
class Touch;
}  // namespace engine
class ZrLabel;

class TouchText : public engine::Node {
 public:
  static constexpr const char* kErrorText = "ErrorText";
  static constexpr int kCaptionTag = 10;
  static constexpr float kFlashTime = 0.125f;

  static TouchText* create();
  TouchText();
  ~TouchText() override;
  // Registers the link's own touch listener.
  bool init() override;

  // Reads the code and builds the caption (show type 0 underlined, 1 in
  // brackets, other plain). A code that does not begin with "<*TouchText"
  // or "<*2TouchText", or has fewer than three ";" pieces, shows
  // "ErrorText" with zero width.
  void InitWithCode(const std::string& code, int showType);
  // Another player's text: the font size a code asks for is kept within
  // the player-text bounds (MarkupNumbers.h). Set before InitWithCode.
  void SetPlayerText(bool playerText) { m_bPlayerText = playerText; }

  // The script's calls, in this order.
  void CreateLineFont(unsigned fontSize);
  void SetLineFontSize(unsigned fontSize);
  void SetLineFontColor(const engine::Color3B& normal, const engine::Color3B& hover);
  void SetLineShowWord(const std::string& caption, int showType);
  void SetLineLuaEvent(const std::string& function, const std::string& value);
  void setTaskID(int taskId) { m_nTaskID = taskId; }

  tagStallGoodsInfo* GetTipData() const { return m_EquipTipData; }
  // Fills the record from a "|"-separated equipment record.
  static void MakeEquipData(tagStallGoodsInfo* record, const std::string& data);

  // A touch or a world point inside the caption (edges included) taps the
  // link; the answer is whether the tap was handled.
  virtual bool onClicked(engine::Touch* touch);
  virtual bool onClicked2(const engine::Vec2& worldPoint);
  virtual bool onPointClicked();
  virtual void onMouseFloat(const engine::Vec2& point);
  virtual void BackNorColor();
  // A screen point on the caption of a link whose ancestors are all shown.
  bool hitText(const engine::Vec2& screenPoint) const;
  virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
  virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
  virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
  virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

  int m_nTaskID = 0;
  ZrLabel* m_pWord = nullptr;
  engine::DrawNode* m_pLine = nullptr;
  std::string m_strName = "NULL";
  engine::Color3B m_WordColor{255, 255, 255};
  engine::Color3B m_FloatColor{255, 0, 255};
  unsigned m_uWordSize = 14;
  int m_iType = 0;
  std::string m_strMapName;
  int m_iMapID = 0;
  engine::Vec2 m_ptMapBoxPos;
  engine::Rect m_reWordRect;
  int m_iTargetID = 0;
  std::array<engine::Vec2, 4> m_point{};
  int m_iShowType = 0;
  std::vector<int> m_vecValue;
  tagStallGoodsInfo* m_EquipTipData = nullptr;
  std::string m_strEquipTipName;
  bool m_bMouseFloat = false;
  std::string m_strLuaEvent;
  std::string m_strLuaValue;

 private:
  void readPiece(const std::string& piece, std::string* name);
  void takeTipRecord(const std::string& data);
  void CreateErrorText();
  // Sizes the hit rectangle to the caption and draws or hides the underline.
  void showCaption();
  void drawLine(const engine::Color3B& colour);
  void WorldFlashStart();
  void WorldFlashOver();
  bool doAction();
  void OpenItemShow();

  bool m_bPlayerText = false;
  int64_t m_tipSerial = 0;  // the key the record was taken under
};
