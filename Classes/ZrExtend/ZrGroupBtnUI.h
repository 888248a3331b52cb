// The pop-up button group (kind NT_Menu): a small menu, a framed column of
// buttons that a window opens at the point the player just touched (or
// next to a given node), and that closes when one of its buttons is
// clicked or when a touch begins outside its frame (the window that holds
// it sees to that). Each button carries an integer key; a click calls one
// Lua function, "%ll%ll%i": the group, the button and its key. The group's
// buttons play no click sound and call no click function of their own.
//
// The group is a vertical layout: the buttons stack from its top in the
// order added, the group takes the first button's width and n times its
// height, and the frame, a nine-piece picture behind the buttons, that
// size plus the margins, centred on the group. It is created hidden and
// parked off screen at (-5000, -5000).
//
// Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/base/Color.h"
#include "platform/engine/ui/Layout.h"

namespace engine {
class Touch;
}
class CCLuaScale9Sprite;
class ZrButton;

class ZrGroupBtnUI : public engine::ui::Layout {
 public:
  static constexpr const char* kFramePicture = "200100010001064";
  static constexpr const char* kButtonPicture = "200100010001056";

  // Autoreleased; null when the init fails. The sizes are kept only: the
  // layout goes by the buttons' own sizes.
  static ZrGroupBtnUI* create(int width, int height);
  ZrGroupBtnUI();
  ~ZrGroupBtnUI() override;

  using engine::ui::Layout::init;
  virtual bool init(int width, int height);
  // Lays out only when marked as changed, then sizes the group and frame.
  void doLayout() override;

  // Caption style of buttons added later; only the normal colour shows.
  void SetMenuWorld(int fontSize, const engine::Color3B& normal, const engine::Color3B& pressed,
                    const engine::Color3B& highlighted, const engine::Color3B& disabled);
  // The third and fourth pictures are not used.
  void SetMenuPic(const std::string& framePicture, const std::string& buttonPicture,
                  const std::string& picture3, const std::string& picture4, int marginX,
                  int marginY);
  // The button shows the group's button picture, pressed the id + 2,
  // disabled the id + 1 (the button defaults where those are missing).
  // None without a frame.
  ZrButton* AddBtn(const std::string& caption, int key);
  void setSingleClickLua(const std::string& name) { m_strLua = name; }
  // The group then opens at the node's position plus the offset, while
  // the node lives.
  void SetRelationBtn(engine::Node* node, const engine::Vec2& offset);
  // At the relation node, or else at the script host's last touch point
  // (in the parent's coordinates); laid out and shown.
  void Open();

  CCLuaScale9Sprite* GetMainFrame() const { return m_BtnFrame; }
  void SetLayerTag(const std::string& tag) { m_strLayerTag = tag; }
  const std::string& GetLayerTag() const { return m_strLayerTag; }
  const std::vector<ZrButton*>& GetBtnList() const { return m_vecBtn; }
  int GetBtnWidth() const { return m_iBtnWidth; }
  int GetBtnHeight() const { return m_iBtnHeight; }

  // The touch lies inside the frame's rectangle.
  bool IsMouseInFrame(engine::Touch* touch) const;
  // The touch callback of every button: a release calls Lua and hides the
  // group.
  void ClickBtnCallBack(engine::Ref* sender, TouchEventType type);
  void updateSize();

 private:
  std::string m_strFramePic = kFramePicture;
  std::string m_BtnNorPic = kButtonPicture;
  int m_iWith = 4;
  int m_iHeigh = 4;
  int m_iWorldSize = 18;
  engine::Color3B m_ColorNor = engine::Color3B::WHITE;
  engine::Color3B m_ColorPush = engine::Color3B::WHITE;
  engine::Color3B m_ColorLight = engine::Color3B::WHITE;
  engine::Color3B m_ColorBack = engine::Color3B::BLACK;
  CCLuaScale9Sprite* m_BtnFrame = nullptr;  // a protected child
  engine::Node* m_pRelationBtn = nullptr;   // not held; checked as live
  engine::Vec2 m_OpenPt;
  std::string m_strLayerTag;
  std::vector<ZrButton*> m_vecBtn;  // children
  std::map<ZrButton*, int> m_mapBtn;
  std::string m_strLua;
  int m_iBtnWidth = 0;
  int m_iBtnHeight = 0;
  engine::Size m_szFrameSize{30, 30};
};
