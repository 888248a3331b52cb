/*
 * Turns a number into text and the text into a row of picture nodes under one holder node. The
 * setNumber overloads all end in the string one, which calls PrintNumber only when the text
 * changes; PrintNumber rebuilds the whole row from the character table that init fills.
 */
#include "ZrExtend/ZrPicNumber.h"

#include <cstdio>

#include "Base/StringHelpers.h"
#include "ZrExtend/CLuaNode.h"

namespace {

// The characters in the order of their pictures after the base one.
constexpr char kCharacters[] = "+,-/.0123456789";
constexpr int kPictureZ = 10;

}  // namespace

ZrPicNumber* ZrPicNumber::create(const std::string& basePictureId) {
  return engine::createWith<ZrPicNumber>(
      [&basePictureId](ZrPicNumber* n) { return n->init(basePictureId); });
}

bool ZrPicNumber::init(const std::string& basePictureId) {
  if (!Node::init()) return false;
  if (!basePictureId.empty()) {
    // The offset is the character's place in kCharacters: '+' is the base picture, '0' is base + 5
    // and '9' is base + 14.
    for (int offset = 0; kCharacters[offset] != '\0'; ++offset)
      m_mapPic[kCharacters[offset]] = getZPKImageName(basePictureId, offset);
  }
  m_pPicNode = engine::Node::create();
  addChild(m_pPicNode, 0, 0);
  return true;
}

void ZrPicNumber::setNumber(int number) { setNumber(std::to_string(number)); }

void ZrPicNumber::setNumber(float number) {
  char text[64];
  // "%f" writes six decimals, so 1.5 shows as 1.500000. The longest finite float takes 47
  // characters, which fits the buffer.
  std::snprintf(text, sizeof text, "%f", static_cast<double>(number));
  setNumber(std::string(text));
}

void ZrPicNumber::setNumber(int64_t number) { setNumber(std::to_string(number)); }

void ZrPicNumber::setNumber(const std::string& text) {
  if (text == m_strNumber) return;
  m_strNumber = text;
  PrintNumber();
}

void ZrPicNumber::SetStyle(int style) {
  m_iPosStyle = style;
  PrintNumber();
}

void ZrPicNumber::PrintNumber() {
  // The holder exists only after init.
  if (!m_pPicNode) return;
  m_pPicNode->removeAllChildren();
  m_pPicNode->setVisible(false);
  if (m_strNumber.empty()) return;
  int x = 0;
  for (char c : m_strNumber) {
    auto found = m_mapPic.find(c);
    if (found == m_mapPic.end()) continue;
    CLuaNode* picture = CLuaNode::create();
    picture->loadZPK(found->second);
    picture->setAnchorPoint({0, 0});
    picture->setPosition({static_cast<float>(x), 0});
    m_pPicNode->addChild(picture, kPictureZ);
    x = m_iSpace + static_cast<int>(picture->getContentSize().width + static_cast<float>(x));
  }
  // x includes the gap after the last picture. Three pictures 10 wide with a gap of 2 give x = 36,
  // so centring shifts by 18 and right alignment by 36.
  const int shift = m_iPosStyle == kCentred ? x / 2 : m_iPosStyle == kRight ? x : 0;
  if (shift >= 1) {
    for (engine::Node* picture : m_pPicNode->getChildren())
      picture->setPosition(picture->getPosition() - engine::Vec2(static_cast<float>(shift), 0));
  }
  m_pPicNode->setVisible(true);
}
