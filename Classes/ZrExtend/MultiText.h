// The rich-text node (kind NT_MultiText): one UTF-8 text in which inline
// tags ("<" to the next ">") mix with plain text, built into lines of word
// labels, pictures, links (TouchText), item slots and live values of the
// local player, wrapped at a maximum line width and laid out by alignment.
//
// Lines are children tagged 10, 11, ... in order; a line's elements are
// its children tagged 10, 11, ... from left to right, and its background
// frame, when frames are on, its one child of z-order 0. Each building
// pass sizes a line's frame to the line's other elements, making it when
// the line has none, so appending text never stacks frames.
//
// In player-text mode (lines written by other players) a link that would
// call a Lua function, whichever tag builds it, shows as its plain text,
// and the font and picture sizes that tags ask for are kept within the
// bounds of MarkupNumbers.h.
//
// Breaks fall between any two characters; a text measured only as a whole
// moves as one word. Styles carry over across building passes. Main thread
// only.
#pragma once

#include <string>
#include <vector>

#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/base/Color.h"
#include "platform/engine/base/Size.h"
#include "platform/engine/nodes/Node.h"

namespace engine {
class Layer;
class Touch;
}  // namespace engine
class TouchText;
class ZrLabel;

class MultiText : public engine::Node {
 public:
  static constexpr int kFirstTag = 10;
  static constexpr const char* kBackFramePicture = "200100010001059";
  static constexpr float kItemSlotSize = 70;

  static MultiText* create(const engine::Color3B& colour, int fontSize, int maxLineWidth);
  MultiText();
  bool init() override;

  // Starts over with the text; `m_strInfo` keeps it.
  void setString(const std::string& text);
  // Builds on from the current line and label.
  void AddString(const std::string& text);
  std::string getString() const { return m_strInfo; }
  size_t GetLenth() const { return m_strInfo.size(); }
  void AddPic(const std::string& name);
  // Appends a script's link; the lines are laid out by the next operation
  // that lays out.
  void AddLuaTouchText(unsigned fontSize, const engine::Color3B& normal,
                       const engine::Color3B& hover, const std::string& caption, int showType,
                       const std::string& function, const std::string& value);
  void LuaChangeWordSet(const engine::Color3B& colour, unsigned fontSize);
  // The colour of the labels started from now on.
  void setColor(const engine::Color3B& colour) override { m_WordColor = colour; }
  void setStroke(int width, const engine::Color3B& colour);
  void setShowItemNode(bool show) { _bShowItemNode = show; }
  void SetLimitLenth(bool limit) { m_bLimitLenth = limit; }
  void SetMaxWith(int width) { m_fMaxWith = static_cast<float>(width); }
  void SetLineDis(int gap) { m_fLineDis = static_cast<float>(gap); }
  void SetTopHeight(int top) { m_iMaxHight = top; }
  void SetDir(int horizontal, int vertical);
  void SetBackFrame(bool on) { m_bHadWordBackFrame = on; }
  void SetBackFrameColor(const engine::Color3B& colour) { m_FrameColor = colour; }
  void SetAutoDrawBack(bool on) { m_bAutoDrawBack = on; }
  void SetOwnerLayer(engine::Layer* layer) { m_OwnerLayer = layer; }
  void setTaskID(int taskId) { m_nTaskID = taskId; }
  void SetPlayerText(bool playerText) { m_bPlayerText = playerText; }
  float GetTruthLenth() const { return m_fTruthLenth; }
  // The laid-out size (widest line, total height); it stays when a text
  // builds no line.
  const engine::Size& getContentSize() const override { return m_szA; }

  // Offers the click to every link in order of creation, hidden ones too;
  // true at the first that takes it.
  virtual bool onClicked(engine::Touch* touch);
  virtual bool onClicked2(const engine::Vec2& worldPoint);
  void onMouseFloat(const engine::Vec2& point);
  void BackNorColor();

  const std::vector<TouchText*>& GetTouchTexts() const { return m_vecTouchText; }

  int _nStroke = 0;
  engine::Color3B _crStroke{0, 0, 0};
  int m_nTaskID = 0;
  std::string m_strInfo;
  engine::Color3B m_WordColor;
  unsigned m_uWordSize = 0;
  std::vector<std::string> m_vecWordPart;
  float m_fMaxWith = 0;
  int m_iMaxHight = 0;
  float m_fCurLenth = 0;
  float m_fItemHigh = 0;
  float m_fTruthLenth = 0;
  float m_fLineDis = 3.0f;
  int m_iHDir = 0;
  int m_iYDIr = 2;
  bool m_bLimitLenth = true;
  engine::Layer* m_OwnerLayer = nullptr;
  engine::Node* m_pCurLineNode = nullptr;
  ZrLabel* m_pCurLabelTTF = nullptr;
  std::string m_strCurTemp;
  engine::Size m_szA;
  bool m_bAutoDrawBack = true;
  bool m_bHadWordBackFrame = false;
  engine::Color3B m_FrameColor{0, 0, 0};
  bool _bShowItemNode = false;

 private:
  void SeparationWord(const std::string& text);
  void CreateWord(bool reset);
  void ResetPos();
  void DrawBackFrames();

  void StartNewLine();
  void CreateNewstTTFNode();
  void startLabelAt(float x);
  void endLabel();
  void addToLine(engine::Node* element);
  void widest();
  int getTextDimensionWith(const std::string& text) const;
  // A style tag's label: a new one unless the current one is still empty.
  bool needsFreshLabel() const;

  // The link of a code, or none in player-text mode when the code would
  // call a Lua function.
  TouchText* makeLink(const std::string& code, int showType);
  void DoTextTouchLine(const std::string& part, int showType);
  void DoTextWord(const std::string& word);
  void DoTextItem(const std::string& part);
  void DoTextEquip(const std::string& part);
  void DoTextLive(int which);
  void DoTextSetColor(const std::string& part);
  void DoTextSetBackFrameColor(const std::string& part);
  void DoTextFontSize(const std::string& part);
  void DoTextCreateImage(const std::string& part);
  void DoTextChangeLine();
  void DoTextNormalString(const std::string& text);
  // How an element stands on its line: a link or a nine-slice by its
  // bottom-left corner, a picture by its centre.
  enum class Stand { Link, Corner, Centre };
  enum class Widest { BeforeWrap, AfterWrap };
  // Places a link or picture `width` wide at the current x and adds it to
  // the line, moving it to a new line when it passes the width and `wrap`
  // holds.
  void placeElement(engine::Node* element, Stand stand, const engine::Size& size, float width,
                    bool wrap, Widest widestAt);
  void addPictureChild(engine::Node* picture, const std::string& segment, int z);
  unsigned askedFontSize(int asked) const;
  float askedPictureSide(int asked) const;

  std::vector<TouchText*> m_vecTouchText;
  bool m_bPlayerText = false;
};
