// The check box of the widget library (kind NT_CheckBtn): the engine's
// check box whose five looks are package pictures, shown by package
// sprites, and which tells a Lua function about each toggle by touch.
//
// A release toggles only while the point where the touch began still hits
// the box, so a box in a list that scrolled from under the finger neither
// toggles nor calls. The Lua call, "%ll%i", reports by the check type: 0
// the selected state after the toggle (1 or 0), 1 the check value, any
// other type nothing. A release that does not toggle (the finger left the
// box) calls nothing either. The box plays no click sound.
#pragma once

#include <string>

#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/ui/CheckBox.h"

class ZrSpriteFrame;

class ZrCheckBox : public engine::ui::CheckBox {
 public:
  // Autoreleased; null when the init fails.
  static ZrCheckBox* create();
  // Five picture ids; an id the index lacks leaves that look empty. No
  // default pictures, and the content size comes from the background.
  static ZrCheckBox* create(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled);
  ZrCheckBox() { Node::SetNodeType(NT_CheckBtn); }

  // Each frame present goes to its renderer, then the engine's set-up of
  // that look runs.
  void loadTexture(ZrSpriteFrame* background, ZrSpriteFrame* backgroundSelected,
                   ZrSpriteFrame* cross, ZrSpriteFrame* backgroundDisabled,
                   ZrSpriteFrame* crossDisabled);
  // One look; a null frame empties it.
  void loadTextureBackGround(ZrSpriteFrame* frame);
  void loadTextureBackGroundSelected(ZrSpriteFrame* frame);
  void loadTextureFrontCross(ZrSpriteFrame* frame);
  void loadTextureBackGroundDisabled(ZrSpriteFrame* frame);
  void loadTextureFrontCrossDisabled(ZrSpriteFrame* frame);

  void SetLuaClickEvent(const std::string& name) { _LuaClickEvent = name; }
  std::string GetLuaClickEvent() const { return _LuaClickEvent; }
  void SetCheckType(int type) { m_iType = type; }
  int GetCheckType() const { return m_iType; }
  void SetCheckValue(int value) { m_iValue = value; }
  int GetCheckValue() const { return m_iValue; }

  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

 protected:
  void initRenderer() override;

 private:
  std::string _LuaClickEvent;
  int m_iType = 0;
  int m_iValue = 0;
};
