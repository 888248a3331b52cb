// The frame's first initialisation is the engine's, on the page of the
// current page index, and takes a reference on that page; the package
// counts it as the page's sprite frame. The final geometry goes into the
// frame without a reference.
#include "ZrExtend/CZPKDataElement.h"

#include <cstdio>

#include "Base/StringHelpers.h"
#include "ZrExtend/CZPKData.h"
#include "ZrExtend/HeadZPK.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "ZrExtend/ZrTexture2D.h"
#include "platform/android/Log.h"

namespace {

// A picture name ends in three digits that number the frame within its animation, so the counter
// runs from 000 to 999 at most.
constexpr size_t kCounterDigits = 3;
constexpr int64_t kLastCounter = 999;

}  // namespace

// The untrimmed size comes from the index entry, so the frame has a size before the package's own
// records are read. `_name` is built from `_llName`, which works because `_llName` is declared
// earlier in the class; keep that order.
CZPKDataElement::CZPKDataElement(CZPKData* package, stuZPKFramesData* frame)
    : _spriteSourceSize(frame->saveFramedata->spriteSourceSizeW,
                        frame->saveFramedata->spriteSourceSizeH),
      _llName(frame->saveFramedata->llName),
      _llFolder(package->getFolderINT64()),
      _name(std::to_string(_llName)),
      _folder(package->getFolder()),
      _pZPKData(package),
      _pFrameData(frame) {}

// The frame may outlive the element in a sprite; it must not call back.
CZPKDataElement::~CZPKDataElement() {
  if (!_SpriteFrame) return;
  _SpriteFrame->setZPKDataElement(nullptr);
  _SpriteFrame->clearTexture2D();
  _SpriteFrame->release();
}

// The frame is made at once and completed by a later call, when the package's records have been
// read. Until then each call repeats the tail of this method, so callers may ask as often as they
// like.
ZrSpriteFrame* CZPKDataElement::getSpriteFrame() {
  if (!_SpriteFrame) {
    _SpriteFrame = new ZrSpriteFrame;
    _SpriteFrame->setZPKDataElement(this);
    // The page index is still 0 and the rectangle empty unless initInfo() ran earlier. The frame
    // count goes up only together with this initialisation, because the package compares a page's
    // references with that count.
    if (ZrTexture2D* page = _pZPKData->getPublicTexture2D(int(_nTextrueID), true)) {
      _SpriteFrame->initWithTextureInPixels(page, _rcTextureRect, false, _spriteOffset,
                                            _spriteSourceSize);
      _pZPKData->addSpriteFrameCount(int(_nTextrueID));
    }
  }
  // Asked for even when the frame is complete: a package that has freed its pixel memory starts
  // loading again here.
  _pZPKData->getPublicTexture2D(int(_nTextrueID), true);
  if (_bInitOK) return _SpriteFrame;
  initInfo();
  // initInfo() may have changed the page index, for example from 0 to 3, so the page is fetched
  // anew.
  ZrTexture2D* page = _pZPKData->getPublicTexture2D(int(_nTextrueID), true);
  if (!page) {
    _SpriteFrame->initWithTextureEx(nullptr, engine::Rect::ZERO, false, engine::Vec2::ZERO,
                                    engine::Size::ZERO);
    _bInitOK = true;
  } else if (_initInfo) {
    _bInitOK = true;
    _SpriteFrame->initWithTextureEx(page, _rcTextureRect, false, _spriteOffset, _spriteSourceSize);
    if (_bPolygon && !_SpriteFrame->isClearPolygon()) _SpriteFrame->setPolygonInfoData(_polygon);
    _SpriteFrame->setLoadOK(true);
  }
  return _SpriteFrame;
}

void CZPKDataElement::autoTextrue2D() { _pZPKData->removeZrTexture2D(nullptr); }

engine::Size CZPKDataElement::getContentSize() const {
  return _SpriteFrame ? _SpriteFrame->getOriginalSize() : engine::Size::ZERO;
}

// The test on the package comes first because getFrameInfo() also answers false for a picture the
// package lacks. Once the records are there, `_initInfo` is set in both cases, so a lacking
// picture is not searched for again.
bool CZPKDataElement::initInfo() {
  if (_initInfo) return true;
  if (!_pZPKData->isInitFrameRead()) return false;
  stuFramesRead record;
  if (_pZPKData->getFrameInfo(_llName, record)) {
    const stuFramesData& geometry = record.framedata;
    // The page index and the untrimmed size must be set before buildPolygon(), which reads both.
    _nTextrueID = record.idex;
    _rcTextureRect = engine::Rect(geometry.textureRectX, geometry.textureRectY,
                                  geometry.spriteSizeW, geometry.spriteSizeH);
    _spriteOffset = engine::Vec2(geometry.spriteOffsetX, geometry.spriteOffsetY);
    _spriteSourceSize = engine::Size(geometry.spriteSourceSizeW, geometry.spriteSourceSizeH);
    _spriteSize = engine::Size(geometry.spriteSizeW, geometry.spriteSizeH);
    if (!record.vertices.empty()) buildPolygon(record);
  }
  _initInfo = true;
  return true;
}

// The mesh is built against the page's size in pixels, so the page texture must exist by now. It
// is requested without starting a load.
void CZPKDataElement::buildPolygon(const stuFramesRead& record) {
  engine::Size pagePixels;
  if (ZrTexture2D* page = _pZPKData->getPublicTexture2D(int(_nTextrueID), false))
    pagePixels = engine::Size(float(page->getPixelsWide()), float(page->getPixelsHigh()));
  GAME_ASSERT(pagePixels.width > 0, "a picture's polygon without its page texture");
  _bPolygon = engine::PolygonBuilder::build(_name, pagePixels, _spriteSourceSize, record.vertices,
                                            record.verticesUV, record.triangles, &_polygon);
}

// "200200010014025" splits into "200200010014" and 25, and gives "200200010014026"; the padding
// keeps the name's length. A name ending in 999 would reach 1000 and gives "", as does a name
// shorter than three characters.
std::string CZPKDataElement::nextName(const std::string& name) {
  if (name.size() < kCounterDigits) return {};
  const size_t stem = name.size() - kCounterDigits;
  const int64_t next = leadingDecimal(std::string_view(name).substr(stem)) + 1;
  if (next > kLastCounter) return {};
  char counter[8];
  std::snprintf(counter, sizeof counter, "%03d", int(next));
  return name.substr(0, stem) + counter;
}

// The search goes through the index and not this package, so the next picture may belong to
// another package.
CZPKDataElement* CZPKDataElement::nextElement() {
  const std::string next = nextName();
  return next.empty() ? nullptr : _pZPKData->getIndex()->searchZPKDataElement(next, true);
}

void CZPKDataElement::done() { _pZPKData->done(1); }

void CZPKDataElement::doFreeWork() { _pZPKData->doFreeWork(); }

ZrSpriteFrame* CZPKDataElement::createNullSpriteFrame() {
  return ZrSpriteFrame::createWithTexture(nullptr, engine::Rect::ZERO);
}
