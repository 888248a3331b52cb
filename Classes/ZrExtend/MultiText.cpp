/*
 * Lays out marked-up text as line nodes that hold labels, links, pictures and item slots.
 * SeparationWord cuts the text into plain runs and tags, CreateWord hands each part to a handler,
 * and the handlers append elements at the running x, m_fCurLenth, wrapping at m_fMaxWith. ResetPos
 * then stacks the lines and sets the size. The current line, the current label and its text
 * m_strCurTemp outlive a call, which lets AddString go on where setString stopped. Links and
 * pictures end the current label, so that text after them gets a label of its own.
 */
#include "ZrExtend/MultiText.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "Base/StringHelpers.h"
#include "GameLogic/PackageManager.h"
#include "ZrExtend/CCLuaScale9Sprite.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/ItemNode.h"
#include "ZrExtend/MarkupNumbers.h"
#include "ZrExtend/PlayerText.h"
#include "ZrExtend/RichTextSources.h"
#include "ZrExtend/TouchText.h"
#include "ZrExtend/UIScrollFrame.h"
#include "ZrExtend/ZrLabel.h"
#include "ZrExtend/ZrLayer.h"

namespace {

constexpr float kItemSlotX = 32;
constexpr float kItemSlotY = 34;
constexpr const char* kEquipColour = "234,107,61";
// The z order also identifies a frame: DrawBackFrames takes the child at this z for the line's
// frame, so the other elements must stay at kElementZ.
constexpr int kBackFrameZ = 0;
constexpr int kElementZ = 1;

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The characters between `prefix` and the part's last character, which is
// dropped untested.
std::string tagValue(const std::string& part, size_t prefix) {
  // For "<Size=20>" and prefix 6 this gives "20"; for "<Size=>" nothing lies between, and the size
  // test keeps the subtraction from wrapping.
  return part.size() > prefix + 1 ? part.substr(prefix, part.size() - prefix - 1) : std::string();
}

// One text per code point (a lead byte and its continuation bytes).
std::vector<std::string> characters(const std::string& text) {
  std::vector<std::string> out;
  for (unsigned char c : text) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character. One at the very start of the text has
    // nothing to continue, so it opens an entry itself.
    if (out.empty() || (c & 0xC0) != 0x80)
      out.emplace_back(1, static_cast<char>(c));
    else
      out.back().push_back(static_cast<char>(c));
  }
  return out;
}

// Positive values that are not multiples of 4 go down to an even number.
int snapped(int v) { return v > 0 && v % 4 != 0 ? v - v % 2 : v; }

// The nearest ancestor of that class, or none.
template <class T>
T* nearestAbove(const engine::Node* node) {
  for (engine::Node* up = node->getParent(); up; up = up->getParent())
    if (T* found = dynamic_cast<T*>(up)) return found;
  return nullptr;
}

// Reads three entries without checking, so callers must test the count first.
engine::Color3B colourOf(const std::vector<std::string>& rgb) {
  return {static_cast<uint8_t>(markupInt(rgb[0])), static_cast<uint8_t>(markupInt(rgb[1])),
          static_cast<uint8_t>(markupInt(rgb[2]))};
}

// The "," numbers of the second ";" piece of a colour tag.
std::vector<std::string> colourNumbers(const std::string& part) {
  std::vector<std::string> pieces;
  SplitString(part, pieces, ";");
  std::vector<std::string> numbers;
  // "<*WordColour;234,107,61;>" has "234,107,61" as its second piece. Without a second piece the
  // list stays empty, and the callers then ignore the tag.
  if (pieces.size() >= 2) SplitString(pieces[1], numbers, ",");
  return numbers;
}

// The line's elements in tag order, the frame among them.
std::vector<engine::Node*> elementsOf(const engine::Node* line) {
  std::vector<engine::Node*> out;
  const int count = static_cast<int>(line->getChildrenCount());
  // Tags run upward from kFirstTag because each child is added with the current child count as its
  // offset. Removing a single child would make later tags collide and this walk miss elements.
  for (int tag = MultiText::kFirstTag; tag < MultiText::kFirstTag + count; ++tag)
    if (engine::Node* child = line->getChildByTag(tag)) out.push_back(child);
  return out;
}

struct LineBox {
  int width = 0;
  int height = 0;
};

// The summed widths and the tallest height of the elements, each as the
// layout takes them.
LineBox measureLine(const std::vector<engine::Node*>& elements) {
  LineBox box;
  for (const engine::Node* e : elements) {
    const engine::Size& size = e->getContentSize();
    // The sum is cut to whole pixels after each element, not once at the end: two widths of 10.6
    // give 10, then 20, not 21.
    box.width = truncated(static_cast<double>(size.width) + box.width);
    box.height = std::max(box.height, truncated(size.height));
  }
  return box;
}

}  // namespace

MultiText* MultiText::create(const engine::Color3B& colour, int fontSize, int maxLineWidth) {
  MultiText* text = engine::create<MultiText>();
  if (!text) return nullptr;
  text->m_WordColor = colour;
  text->m_uWordSize = static_cast<unsigned>(fontSize);
  text->m_fMaxWith = static_cast<float>(maxLineWidth);
  return text;
}

MultiText::MultiText() { Node::SetNodeType(NT_MultiText); }

bool MultiText::init() {
  Node::init();
  m_strInfo.clear();
  m_strCurTemp.clear();
  setAnchorPoint(engine::Vec2(0, 1));
  m_iMaxHight = 0;
  m_fTruthLenth = 0;
  m_fLineDis = 3.0f;
  m_iHDir = 0;
  // With these defaults lines start at x 0 and are stacked upward from y 0, where the last line
  // stands.
  m_iYDIr = 2;
  m_bLimitLenth = true;
  return true;
}

// Operations -----------------------------------------------------------------

void MultiText::setString(const std::string& text) {
  // Cleared before building, because CreateWord draws frames when the flag is set. AddString
  // leaves it alone, so text added to a framed text has its frames refreshed.
  m_bHadWordBackFrame = false;
  m_fTruthLenth = 0;
  m_strInfo = text;
  SeparationWord(text);
  CreateWord(true);
  ResetPos();
}

void MultiText::AddString(const std::string& text) {
  // The line, label and running x are kept, so the first added part continues the last line.
  // m_strInfo still holds what setString was given.
  SeparationWord(text);
  CreateWord(false);
  ResetPos();
}

void MultiText::SetDir(int horizontal, int vertical) {
  m_iHDir = horizontal;
  m_iYDIr = vertical;
  ResetPos();
}

void MultiText::setStroke(int width, const engine::Color3B& colour) {
  _nStroke = width;
  _crStroke = colour;
  // Only the current label and those created later take the new stroke; labels already finished
  // keep theirs.
  if (m_pCurLabelTTF) m_pCurLabelTTF->setStroke(width, colour);
}

void MultiText::AddPic(const std::string& name) {
  if (name.empty()) return;
  // Without this, later text would be appended to the label that stands left of the picture.
  endLabel();
  CLuaNode* picture = CLuaNode::create();
  picture->loadZPK(name);
  const engine::Size size = picture->getContentSize();
  if (!m_pCurLineNode) StartNewLine();
  placeElement(picture, Stand::Centre, size, size.width, m_bLimitLenth, Widest::BeforeWrap);
  ResetPos();
}

void MultiText::AddLuaTouchText(unsigned fontSize, const engine::Color3B& normal,
                                const engine::Color3B& hover, const std::string& caption,
                                int showType, const std::string& function,
                                const std::string& value) {
  endLabel();
  TouchText* link = TouchText::create();
  link->setTaskID(m_nTaskID);
  link->CreateLineFont(fontSize);
  link->SetLineFontColor(normal, hover);
  link->SetLineShowWord(caption, showType);
  link->SetLineLuaEvent(function, value);
  if (!m_pCurLineNode) StartNewLine();
  placeElement(link, Stand::Link, link->getContentSize(),
               static_cast<float>(truncated(link->getContentSize().width)), m_bLimitLenth,
               Widest::BeforeWrap);
  m_vecTouchText.push_back(link);
}

void MultiText::LuaChangeWordSet(const engine::Color3B& colour, unsigned fontSize) {
  m_WordColor = colour;
  m_uWordSize = fontSize;
  if (!m_pCurLineNode) StartNewLine();
  // With no label open there is nothing to restyle: the next label takes the stored colour and
  // size when it is created.
  if (!m_pCurLabelTTF) return;
  // A label has one colour and one size, so a label that already shows text is left as it is and a
  // new one begins at the running x.
  if (!m_pCurLabelTTF->getString().empty()) {
    CreateNewstTTFNode();
    return;
  }
  m_pCurLabelTTF->setColor(colour);
  m_pCurLabelTTF->setFontSize(static_cast<float>(fontSize));
}

// Clicks ----------------------------------------------------------------------

// A link's action may rewrite or remove this text: nothing is read after a
// link has taken the click.
bool MultiText::onClicked(engine::Touch* touch) {
  for (size_t i = 0; i < m_vecTouchText.size(); ++i)
    if (m_vecTouchText[i]->onClicked(touch)) return true;
  return false;
}

bool MultiText::onClicked2(const engine::Vec2& worldPoint) {
  for (size_t i = 0; i < m_vecTouchText.size(); ++i)
    if (m_vecTouchText[i]->onClicked2(worldPoint)) return true;
  return false;
}

void MultiText::onMouseFloat(const engine::Vec2& point) {
  for (TouchText* link : m_vecTouchText)
    if (link->isVisible()) link->onMouseFloat(point);
}

void MultiText::BackNorColor() {
  for (TouchText* link : m_vecTouchText)
    if (link->isVisible()) link->BackNorColor();
}

// Cutting and building --------------------------------------------------------

void MultiText::SeparationWord(const std::string& text) {
  // "ab<HP>cd" becomes "ab", "<HP>" and "cd". A tag ends at the first ">", whatever lies between,
  // and a "<" that is never closed takes the rest of the text as one part.
  m_vecWordPart.clear();
  size_t at = 0;
  while (at < text.size()) {
    const size_t open = text.find('<', at);
    if (open == std::string::npos) {
      m_vecWordPart.push_back(text.substr(at));
      return;
    }
    if (open > at) m_vecWordPart.push_back(text.substr(at, open - at));
    const size_t close = text.find('>', open);
    if (close == std::string::npos) {
      m_vecWordPart.push_back(text.substr(open));
      return;
    }
    m_vecWordPart.push_back(text.substr(open, close - open + 1));
    at = close + 1;
  }
}

void MultiText::CreateWord(bool reset) {
  if (reset) {
    m_strCurTemp.clear();
    m_fCurLenth = 0;
    m_fItemHigh = 0;
    m_fTruthLenth = 0;
    // These pointers and the link list only borrow nodes of this tree, so they are cleared
    // together with the children; a click or an added part would otherwise reach removed nodes.
    m_pCurLineNode = nullptr;
    m_pCurLabelTTF = nullptr;
    m_vecTouchText.clear();
    removeAllChildren();
  }
  // An empty text leaves no current line after a reset, which is why the other entry points test
  // m_pCurLineNode before adding anything.
  if (m_vecWordPart.empty()) return;
  if (!m_pCurLineNode) StartNewLine();
  // Parts are told apart by their beginning alone. A tag that no branch knows, such as "<b>", is
  // shown as it stands, while one starting "<*f" is dropped. "<(name)>" loses its angle brackets
  // but keeps the round ones, and is not broken across lines.
  for (const std::string& part : m_vecWordPart) {
    if (startsWith(part, "<*f")) continue;
    if (startsWith(part, "<*TouchText;"))
      DoTextTouchLine(part, 0);
    else if (startsWith(part, "<*2TouchText;"))
      DoTextTouchLine(part, 1);
    else if (startsWith(part, "<("))
      DoTextWord(part.size() > 2 ? part.substr(1, part.size() - 2) : std::string());
    else if (startsWith(part, "<*I"))
      DoTextItem(part);
    else if (startsWith(part, "<*E"))
      DoTextEquip(part);
    else if (startsWith(part, "<HP>"))
      DoTextLive(static_cast<int>(RichTextRoles::Live::HP));
    else if (startsWith(part, "<MP>"))
      DoTextLive(static_cast<int>(RichTextRoles::Live::MP));
    else if (startsWith(part, "<EXP>"))
      DoTextLive(static_cast<int>(RichTextRoles::Live::EXP));
    else if (startsWith(part, "<*WordColour;"))
      DoTextSetColor(part);
    else if (startsWith(part, "<*BackColor;"))
      DoTextSetBackFrameColor(part);
    else if (startsWith(part, "<Size="))
      DoTextFontSize(part);
    else if (startsWith(part, "<Image="))
      DoTextCreateImage(part);
    else if (startsWith(part, "</n>"))
      DoTextChangeLine();
    else
      DoTextNormalString(part);
  }
  // Frames are sized to their lines, so they wait until every part has been placed.
  if (m_bHadWordBackFrame) DrawBackFrames();
}

// Changes only the current line. The running x and the current label still belong to the old line,
// so a caller that wraps must reset x, and must start or end the label itself.
void MultiText::StartNewLine() {
  engine::Node* line = engine::Node::create();
  line->setAnchorPoint(engine::Vec2(0, 0));
  addChild(line, kElementZ, static_cast<int>(getChildrenCount()) + kFirstTag);
  m_pCurLineNode = line;
}

void MultiText::CreateNewstTTFNode() { startLabelAt(m_fCurLenth); }

void MultiText::startLabelAt(float x) {
  ZrLabel* label = ZrLabel::create();
  label->setFontSize(static_cast<float>(m_uWordSize));
  label->setAnchorPoint(engine::Vec2(0, 0));
  label->setColor(m_WordColor);
  addToLine(label);
  label->setStroke(_nStroke, _crStroke);
  // m_strCurTemp mirrors the text of the current label; handlers append to it and set the label
  // from it, so a new label has to start with it empty.
  m_strCurTemp.clear();
  label->setPosition(x, 0);
  m_pCurLabelTTF = label;
}

void MultiText::endLabel() {
  m_pCurLabelTTF = nullptr;
  m_strCurTemp.clear();
}

void MultiText::addToLine(engine::Node* element) {
  m_pCurLineNode->addChild(element, kElementZ,
                           static_cast<int>(m_pCurLineNode->getChildrenCount()) + kFirstTag);
}

void MultiText::widest() { m_fTruthLenth = std::max(m_fTruthLenth, m_fCurLenth); }

int MultiText::getTextDimensionWith(const std::string& text) const {
  std::vector<engine::Size> sizes;
  ZrLabel::TextSize(text, static_cast<float>(m_uWordSize), sizes);
  float sum = 0;
  for (const engine::Size& size : sizes) sum += size.width;
  return truncated(sum);
}

bool MultiText::needsFreshLabel() const {
  return !m_pCurLabelTTF || !m_pCurLabelTTF->getString().empty();
}

// Only player text is limited: an asked size of 500 becomes 64 there and 2 becomes 8, while other
// text gets the size it asks for.
unsigned MultiText::askedFontSize(int asked) const {
  return static_cast<unsigned>(m_bPlayerText ? playerFontSize(asked) : asked);
}

float MultiText::askedPictureSide(int asked) const {
  return static_cast<float>(m_bPlayerText ? playerPictureSide(asked) : asked);
}

// Places one unbreakable element and advances x by width, which may differ from size.width. With a
// limit of 200, x at 180 and a width of 50, x reaches 230, so the element moves to x 0 of a new
// line and x becomes 50. Reaching exactly 200 still fits. BeforeWrap counts the 230 towards the
// widest line, AfterWrap only the 50.
void MultiText::placeElement(engine::Node* element, Stand stand, const engine::Size& size,
                             float width, bool wrap, Widest widestAt) {
  auto at = [&](float x) {
    switch (stand) {
      // At x 100 a picture of 32 by 20 stands at (116, 10) by its centre, but at (100, 0) by its
      // corner.
      case Stand::Centre:
        return engine::Vec2(static_cast<float>(truncated(x + size.width * 0.5)),
                            static_cast<float>(truncated(size.height * 0.5)));
      case Stand::Corner:
        return engine::Vec2(static_cast<float>(truncated(x)), 0);
      case Stand::Link:
        break;
    }
    return engine::Vec2(x, 0);
  };
  element->setPosition(at(m_fCurLenth));
  m_fCurLenth += width;
  if (widestAt == Widest::BeforeWrap) widest();
  if (wrap && m_fCurLenth > m_fMaxWith) {
    StartNewLine();
    element->setPosition(at(0));
    m_fCurLenth = width;
  }
  // Added only now, since the wrap above may have changed the current line, and a node may have
  // just one parent.
  addToLine(element);
  if (widestAt == Widest::AfterWrap) widest();
}

// Markup handlers -------------------------------------------------------------

void MultiText::DoTextNormalString(const std::string& text) {
  if (text.empty()) return;
  if (!m_pCurLabelTTF) CreateNewstTTFNode();
  std::vector<engine::Size> sizes;
  ZrLabel::TextSize(text, static_cast<float>(m_uWordSize), sizes);
  float sum = 0;
  for (const engine::Size& size : sizes) sum += size.width;
  // The usual case: the whole run fits, or no limit applies, and it joins the current label in one
  // step.
  if (!m_bLimitLenth || m_fCurLenth + sum <= m_fMaxWith) {
    m_strCurTemp += text;
    m_fCurLenth += sum;
    widest();
    m_pCurLabelTTF->setString(m_strCurTemp);
    return;
  }
  const std::vector<std::string> chars = characters(text);
  // Breaking needs one width per character; with any other count the index below would pair widths
  // with the wrong characters or run past the end.
  if (sizes.size() != chars.size()) {
    // Measured only as a whole: it cannot break, so it moves as one word.
    DoTextWord(text);
    return;
  }
  // acc is the text of the label being filled, beginning with what that label already shows. With
  // a limit of 100, x at 90 and characters 6 wide, the first one reaches 96 and stays; the second
  // would reach 102, so it opens a new line and x becomes 6.
  std::string acc = m_strCurTemp;
  for (size_t i = 0; i < chars.size(); ++i) {
    const float w = sizes[i].width;
    if (m_fCurLenth + w > m_fMaxWith || chars[i] == "\n") {
      // The finished line's text must be set before startLabelAt replaces the current label.
      m_pCurLabelTTF->setString(acc);
      StartNewLine();
      startLabelAt(0);
      m_fCurLenth = w;
      acc.clear();
    } else {
      m_fCurLenth += w;
      widest();
    }
    acc += chars[i];
  }
  // Stored back because startLabelAt clears it on each break; the next part appends to this text.
  m_strCurTemp = acc;
  m_pCurLabelTTF->setString(acc);
}

// Adds text that must not be split. With a limit of 100, x at 80 and a width of 30, the whole word
// moves to a new line and x becomes 30. A word wider than the limit still gets only one line and
// runs past its end.
void MultiText::DoTextWord(const std::string& word) {
  if (word.empty()) return;
  if (!m_pCurLabelTTF) CreateNewstTTFNode();
  const int width = getTextDimensionWith(word);
  m_fCurLenth += static_cast<float>(width);
  if (m_bLimitLenth && m_fCurLenth > m_fMaxWith) {
    // Comes before startLabelAt, which both empties m_strCurTemp and switches to another label.
    m_pCurLabelTTF->setString(m_strCurTemp);
    StartNewLine();
    startLabelAt(0);
    m_fCurLenth = static_cast<float>(width);
    m_strCurTemp = word;
  } else {
    m_strCurTemp += word;
  }
  m_pCurLabelTTF->setString(m_strCurTemp);
  widest();
}

void MultiText::DoTextLive(int which) {
  const auto values = richTextRoles().liveValues(static_cast<RichTextRoles::Live>(which));
  // Without values the tag shows nothing. The numbers are read once, while the text is built; this
  // code does not update them later.
  if (!values) return;
  // Two 64-bit numbers take at most 20 characters each, so with the slash and the terminator 42
  // bytes are enough.
  char text[48];
  std::snprintf(text, sizeof text, "%" PRId64 "/%" PRId64, values->first, values->second);
  DoTextWord(text);
}

void MultiText::DoTextItem(const std::string& part) {
  if (part.find('|') == std::string::npos) return;
  // For "<*I1001|...>" the reading starts after the three-character prefix and stops at the bar,
  // giving 1001.
  const int id = markupInt(part.substr(3));
  DoTextWord("[" + PackageManager::getInstance()->getItemTypeData(static_cast<unsigned>(id)).name +
             "]");
}

void MultiText::DoTextEquip(const std::string& part) {
  const size_t bar = part.find('|');
  if (bar == std::string::npos) return;
  // "<*E77|abc>" has its bar at index 5, which gives id 77 and data "abc".
  const int id = markupInt(part.substr(3, bar - 3));
  // The last character is dropped as the closing bracket. If the bar itself comes last, the test
  // keeps the length from wrapping below zero and the data is empty.
  const std::string data =
      bar + 2 <= part.size() ? part.substr(bar + 1, part.size() - bar - 2) : std::string();
  if (_bShowItemNode) {
    // A scroll frame above this text is preferred; the window is looked for only when there is
    // none, and it may be null too.
    CCScrollFrame* frame = nearestAbove<CCScrollFrame>(this);
    ZrLayer* window = frame ? nullptr : nearestAbove<ZrLayer>(this);
    ItemNode* slot = ItemNode::create(window, nullptr);
    slot->setContentSize(engine::Size(kItemSlotSize, kItemSlotSize));
    slot->setPosition(m_fCurLenth + kItemSlotX, kItemSlotY);
    // The slot gives the record back under the key it was taken with,
    // which need not be the serial the record reads.
    const int64_t key = PackageManager::tempItemKey(data);
    tagStallGoodsInfo* record = PackageManager::getInstance()->getTempItem(key);
    // A type of 0 marks a record not filled yet. Data seen before finds its record filled and
    // skips the parsing.
    if (record->typeID == 0) {
      record->typeID = static_cast<uint32_t>(id);
      TouchText::MakeEquipData(record, data);
    }
    slot->initWithTempItem(record, key);
    addToLine(slot);
    if (frame) frame->AddNodeItemNode(getParent(), slot);
    return;
  }
  // A ";" in the data adds pieces of its own to the code.
  const std::string code = std::string("<*TouchText;Color=") + kEquipColour +
                           ";Size=" + std::to_string(m_uWordSize) +
                           ";Type=4;EquipID=" + std::to_string(id) + ";DataValue=" + data + ";>";
  // The assembled code takes the same way as a written link tag, including the refusal of Lua
  // calls in player text; a refused one is shown as plain text.
  TouchText* link = makeLink(code, 1);
  if (!link) {
    DoTextNormalString(part);
    return;
  }
  link->setTaskID(0);
  const float width = static_cast<float>(truncated(link->getContentSize().width));
  // Passes true for wrap, so an equipment link moves to a new line at the limit even when
  // m_bLimitLenth is off.
  placeElement(link, Stand::Link, link->getContentSize(), width, true, Widest::AfterWrap);
  m_vecTouchText.push_back(link);
}

TouchText* MultiText::makeLink(const std::string& code, int showType) {
  // Refused before endLabel, so the current label stays open and the caller can append the tag's
  // text to it.
  if (m_bPlayerText && linkCallsLua(code)) return nullptr;
  endLabel();
  TouchText* link = TouchText::create();
  // Set before InitWithCode, so that the link already has the flag when it reads its code.
  link->SetPlayerText(m_bPlayerText);
  link->InitWithCode(code, showType);
  return link;
}

void MultiText::DoTextTouchLine(const std::string& part, int showType) {
  TouchText* link = makeLink(part, showType);
  if (!link) {
    DoTextNormalString(part);
    return;
  }
  link->setTaskID(m_nTaskID);
  const float width = static_cast<float>(truncated(link->getContentSize().width));
  placeElement(link, Stand::Link, link->getContentSize(), width, m_bLimitLenth, Widest::AfterWrap);
  m_vecTouchText.push_back(link);
}

void MultiText::DoTextSetColor(const std::string& part) {
  const std::vector<std::string> rgb = colourNumbers(part);
  // Any count but three leaves the colour unchanged.
  if (rgb.size() != 3) return;
  m_WordColor = colourOf(rgb);
  if (!m_pCurLineNode) StartNewLine();
  // An empty label can be recoloured in place; one with text would change the words already shown,
  // so a new label starts instead.
  if (needsFreshLabel())
    CreateNewstTTFNode();
  else
    m_pCurLabelTTF->setColor(m_WordColor);
}

void MultiText::DoTextSetBackFrameColor(const std::string& part) {
  const std::vector<std::string> rgb = colourNumbers(part);
  if (rgb.size() < 3) return;
  m_FrameColor = colourOf(rgb);
  // There is one frame colour for the whole text: with several such tags the last one colours the
  // frames of all lines.
  m_bHadWordBackFrame = true;
}

void MultiText::DoTextFontSize(const std::string& part) {
  const std::string n = tagValue(part, 6);
  if (n.empty()) return;
  m_uWordSize = askedFontSize(markupInt(n));
  if (!m_pCurLineNode) StartNewLine();
  if (needsFreshLabel())
    CreateNewstTTFNode();
  else
    m_pCurLabelTTF->setFontSize(static_cast<float>(m_uWordSize));
}

void MultiText::DoTextCreateImage(const std::string& part) {
  // The spec is the picture, then child segments split by "|". In
  // "<Image=frame,9,64,32|Image,icon,4,4>" the field "9" picks the nine-slice sprite, 64 by 32 is
  // its size, and one child picture stands at (4, 4).
  const std::string spec = tagValue(part, 7);
  if (spec.empty()) return;
  endLabel();
  std::vector<std::string> segments;
  SplitString(spec, segments, "|");
  std::vector<std::string> fields;
  SplitString(segments.empty() ? std::string() : segments[0], fields, ",");
  const std::string name = fields.empty() ? std::string() : fields[0];
  engine::Node* picture = nullptr;
  engine::Size size;
  Stand stand = Stand::Centre;
  if (fields.size() >= 4) {
    size = engine::Size(askedPictureSide(markupInt(fields[2])),
                        askedPictureSide(markupInt(fields[3])));
    // Both kinds take the asked size, but a nine-slice sprite is placed by its corner and a plain
    // picture by its centre.
    if (fields[1] == "9") {
      CCLuaScale9Sprite* nine = CCLuaScale9Sprite::create();
      nine->loadZPK(name);
      nine->setSizeEx(size);
      picture = nine;
      stand = Stand::Corner;
    } else {
      CLuaNode* node = CLuaNode::create();
      node->loadZPK(name);
      node->setSizeEx(size);
      picture = node;
    }
  } else {
    // A plain name; two or three fields show the name in its natural size.
    CLuaNode* node = CLuaNode::create();
    node->loadZPK(name);
    size = node->getContentSize();
    picture = node;
  }
  placeElement(picture, stand, size, size.width, m_bLimitLenth, Widest::AfterWrap);
  // Children are added to the picture itself, so they move with it and take no room in the line.
  // The segment number is the z order, which draws later ones on top.
  for (size_t k = 1; k < segments.size(); ++k)
    addPictureChild(picture, segments[k], static_cast<int>(k));
}

// The first field and the exact number of fields choose the form: "Image" with seven fields has a
// kind, a size and a position, with four only a position, and "Text" needs eight. A segment of any
// other shape is ignored.
void MultiText::addPictureChild(engine::Node* picture, const std::string& segment, int z) {
  std::vector<std::string> f;
  SplitString(segment, f, ",");
  if (f.empty()) return;
  auto number = [&](size_t i) { return static_cast<float>(markupInt(f[i])); };
  if (f[0] == "Image" && f.size() == 7) {
    const engine::Size size(askedPictureSide(markupInt(f[3])), askedPictureSide(markupInt(f[4])));
    engine::Node* child = nullptr;
    if (f[2] == "9") {
      CCLuaScale9Sprite* nine = CCLuaScale9Sprite::create();
      nine->loadZPK(f[1]);
      nine->setSizeEx(size);
      child = nine;
    } else {
      CLuaNode* node = CLuaNode::create();
      node->loadZPK(f[1]);
      node->setSizeEx(size);
      child = node;
    }
    child->setPosition(number(5), number(6));
    picture->addChild(child, z);
  } else if (f[0] == "Image" && f.size() == 4) {
    CLuaNode* node = CLuaNode::create();
    node->loadZPK(f[1]);
    node->setPosition(number(2), number(3));
    picture->addChild(node, z);
  } else if (f[0] == "Text" && f.size() == 8) {
    // "(%d" and "%d)": 255 where no number is read.
    int r = 255;
    int b = 255;
    // The colour is written "(10,20,30)", and the split at commas leaves "(10" and "30)". The
    // opening bracket must be skipped, since no number can be read at it, while reading stops by
    // itself at the closing one.
    if (!f[3].empty() && f[3][0] == '(') markupNumber(f[3].substr(1), &r);
    markupNumber(f[5], &b);
    const int g = markupInt(f[4]);
    ZrLabel* label = ZrLabel::create();
    label->setFontSize(static_cast<float>(askedFontSize(markupInt(f[2]))));
    // The position of a caption is its left edge and its vertical middle.
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->setColor(
        engine::Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)));
    label->setString(f[1]);
    label->setPosition(number(6), number(7));
    picture->addChild(label, z);
  }
}

void MultiText::DoTextChangeLine() {
  m_fCurLenth = 0;
  m_strCurTemp.clear();
  StartNewLine();
  // The label of the previous line would otherwise still be current, and the next text would go on
  // there.
  startLabelAt(0);
}

// Layout and frames -------------------------------------------------------------

void MultiText::ResetPos() {
  m_fItemHigh = 0;
  const int n = static_cast<int>(getChildrenCount());
  if (n == 0) return;
  std::vector<engine::Node*> lines;
  for (int tag = kFirstTag; tag < kFirstTag + n; ++tag)
    if (engine::Node* line = getChildByTag(tag)) lines.push_back(line);
  int y = 0;
  for (engine::Node* line : lines)
    y = truncated(static_cast<double>(y) - measureLine(elementsOf(line)).height - m_fLineDis);
  m_fItemHigh = static_cast<float>(-y);
  int prev = 0;
  for (engine::Node* line : lines) {
    const LineBox box = measureLine(elementsOf(line));
    const int lineY = truncated(static_cast<double>(prev) - box.height - m_fLineDis);
    int ly = 0;
    // Setting 0 hangs the lines down from m_iMaxHight, 1 centres the block, and others stack it up
    // from y 0. With the total of 46 and m_iMaxHight 0, setting 1 puts the two lines at 0 and -23.
    if (m_iYDIr == 0)
      ly = truncated(static_cast<double>(m_iMaxHight) + lineY);
    else if (m_iYDIr == 1)
      ly = truncated(lineY + (m_fItemHigh + static_cast<float>(m_iMaxHight)) * 0.5);
    else
      ly = truncated(static_cast<double>(lineY) + m_fItemHigh);
    int lx = 0;
    // Setting 1 centres each line on x 0, so a width of 101 starts at -50; other nonzero settings
    // make the line end at x 0.
    if (m_iHDir == 1)
      lx = -(box.width / 2);
    else if (m_iHDir != 0)
      lx = -box.width;
    // snapped turns 23 into 22 and leaves 24, 0 and negative values as they are.
    line->setPosition(static_cast<float>(snapped(lx)), static_cast<float>(snapped(ly)));
    prev = lineY;
  }
  m_szA = engine::Size(m_fTruthLenth, m_fItemHigh);
}

void MultiText::DrawBackFrames() {
  const int n = static_cast<int>(getChildrenCount());
  for (int tag = kFirstTag; tag < kFirstTag + n; ++tag) {
    engine::Node* line = getChildByTag(tag);
    if (!line) continue;
    std::vector<engine::Node*> others;
    engine::Node* frame = nullptr;
    for (engine::Node* e : elementsOf(line)) {
      // The old frame is kept apart so that its own width does not count into the width it is
      // about to get.
      if (e->getLocalZOrder() == kBackFrameZ)
        frame = e;
      else
        others.push_back(e);
    }
    const LineBox box = measureLine(others);
    if (box.width < 1 || box.height < 1) continue;
    // The cast holds because the only child this class puts at kBackFrameZ is the CLuaNode created
    // below. Null stays null and leads to that creation.
    CLuaNode* picture = static_cast<CLuaNode*>(frame);
    if (!picture) {
      picture = CLuaNode::create();
      picture->loadZPK(kBackFramePicture);
      picture->setAnchorPoint(engine::Vec2(0, 0));
      picture->setPosition(0, 0);
      picture->setOpacity(255);
      line->addChild(picture, kBackFrameZ, static_cast<int>(line->getChildrenCount()) + kFirstTag);
    }
    picture->setColor(m_FrameColor);
    // Done for old frames too, since AddString may have lengthened a line after its frame was
    // made.
    picture->setSize(engine::Size(static_cast<float>(box.width), static_cast<float>(box.height)));
  }
}
