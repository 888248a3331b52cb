// A sprite frame bound to one picture of a package (its element) and to
// the page texture the picture lies on. It holds no reference on that
// texture (the package owns its pages); it knows whether the page is
// loaded and can ask its element to load it.
//
// Its first release after it was bound tells the package to test its use
// (through the element); later releases tell nothing.
#pragma once

#include "platform/engine/sprites/SpriteFrame.h"

class ZPKElementLink;
class ZrTexture2D;

class ZrSpriteFrame : public engine::SpriteFrame {
 public:
  // The engine's frame initialisation (a reference on the texture),
  // autoreleased.
  static ZrSpriteFrame* createWithTexture(engine::Texture2D* texture, const engine::Rect& rect);

  ZrSpriteFrame();
  void retain() override;
  void release() override;
  // No element, loaded flag or polygon; a reference on the texture.
  ZrSpriteFrame* clone() const override;

  // Pixel values, as the engine's initialisation takes them; the texture
  // goes into the frame without a reference. Always true.
  bool initWithTextureEx(ZrTexture2D* texture, const engine::Rect& rect, bool rotated,
                         const engine::Vec2& offset, const engine::Size& originalSize);

  ZPKElementLink* getZPKDataElement() const { return _pZPKData; }
  void setZPKDataElement(ZPKElementLink* element) { _pZPKData = element; }
  void setLoadOK(bool loaded) { _bLoadOK = loaded; }
  // Without a texture the loaded flag; with one, the flag and the texture's
  // isStatusOK().
  bool isLoadOK() const;
  // Asks the element for its frame, which starts loading a free page.
  void load();
  // Forgets the texture without releasing anything.
  void clearTexture2D();

  // Takes the polygon's name and rectangle and shares its triangles.
  void setPolygonInfoData(const engine::PolygonInfo& polygon);
  // An empty polygon from now on: the frame draws as a plain rectangle.
  void clearPolygon();
  bool isClearPolygon() const { return _bClearPolygon; }

 private:
  ZrTexture2D* _pZrTextrue2D = nullptr;  // not held
  bool _bLoadOK = false;
  ZPKElementLink* _pZPKData = nullptr;  // not owned: the element owns the frame
  bool _bClearPolygon = false;
};
