// One picture of a resource package (one frame of an animation): its place
// on a page, its trim offset and sizes, an optional polygon mesh, and the
// sprite frame that sprites draw it with. The frame exists at once; it gets
// its final geometry when the package's frame records have been read, and
// it is loaded when its page texture is (ZrExtend/ZrSpriteFrame.h).
//
// Pictures of one animation are consecutive names whose last three digits
// count up: nextName() is the name after this one, or "" after ...999.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "DB/ResourceIndexRecords.h"
#include "ZrExtend/ZPKLinks.h"
#include "platform/engine/base/Rect.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/sprites/PolygonInfo.h"

class CZPKData;
struct stuFramesRead;

class CZPKDataElement : public engine::Ref, public ZPKElementLink {
 public:
  CZPKDataElement(CZPKData* package, stuZPKFramesData* frame);
  ~CZPKDataElement() override;
  CZPKDataElement(const CZPKDataElement&) = delete;
  CZPKDataElement& operator=(const CZPKDataElement&) = delete;

  // The picture's frame, never none; asking starts loading a free package
  // and, once the package's frame records are read, gives the frame its
  // geometry.
  ZrSpriteFrame* getSpriteFrame() override;
  // The package tests whether its pages are still in use.
  void autoTextrue2D() override;
  // The frame's untrimmed size, or zero before there is a frame.
  engine::Size getContentSize() const;
  // Reads the picture's frame record, once; false while the package's
  // records are not read. A picture the package lacks keeps an empty
  // rectangle, no offset and the index's untrimmed size.
  bool initInfo();

  // The next picture of the animation, looked up (and made) through the
  // package's index; none when there is no next name or no such picture.
  CZPKDataElement* nextElement();
  std::string nextName() const { return nextName(_name); }
  static std::string nextName(const std::string& name);

  CZPKData* getZPKData() const { return _pZPKData; }
  const std::string& getFolder() const { return _folder; }
  int64_t getFolderINT64() const { return _llFolder; }
  const std::string& getName() const { return _name; }
  int64_t getNameINT64() const { return _llName; }
  // +1 / -1 on the package's use counter of the actors.
  void done();
  void doFreeWork();

  // A frame with no texture and an empty rectangle, autoreleased.
  static ZrSpriteFrame* createNullSpriteFrame();

 private:
  void buildPolygon(const stuFramesRead& record);

  bool _bInitOK = false;
  ZrSpriteFrame* _SpriteFrame = nullptr;  // owned: one reference
  engine::Rect _rcTextureRect;
  engine::Vec2 _spriteOffset;
  engine::Size _spriteSize;
  engine::Size _spriteSourceSize;
  const int64_t _llName;
  const int64_t _llFolder;
  const std::string _name;
  const std::string _folder;
  CZPKData* _pZPKData;
  uint32_t _nTextrueID = 0;
  stuZPKFramesData* _pFrameData;
  bool _initInfo = false;
  engine::PolygonInfo _polygon;
  bool _bPolygon = false;
};
