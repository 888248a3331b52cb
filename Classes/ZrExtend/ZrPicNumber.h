// The picture number (kind NT_PicNumber): a short text of digits and a few
// signs drawn with one package picture per character, from a run of fifteen
// consecutive pictures. Characters without a picture are skipped. A new
// number or style redraws; a gap or a picture set alone shows at the next
// redraw.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/nodes/Node.h"

class ZrPicNumber : public engine::Node {
 public:
  // Alignments: centred, right-aligned; any other value is left-aligned.
  static constexpr int kCentred = 1;
  static constexpr int kRight = 2;

  // Null when the init fails.
  static ZrPicNumber* create(const std::string& basePictureId);
  ZrPicNumber() { Node::SetNodeType(NT_PicNumber); }

  using engine::Node::init;
  // An empty id leaves the character table empty.
  virtual bool init(const std::string& basePictureId);

  virtual void setNumber(int number);
  void setNumber(float number);
  void setNumber(int64_t number);
  void setNumber(const std::string& text);
  void SetStyle(int style);
  void SetSpace(int space) { m_iSpace = space; }
  void setPic(char character, const std::string& pictureId) { m_mapPic[character] = pictureId; }
  void PrintNumber();

  const std::string& getNumber() const { return m_strNumber; }
  engine::Node* getPicNode() const { return m_pPicNode; }

 private:
  std::string m_strNumber;
  int m_iPosStyle = kCentred;
  int m_iSpace = 0;
  engine::Node* m_pPicNode = nullptr;  // a child
  std::map<char, std::string> m_mapPic;
};
