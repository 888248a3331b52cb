// What a package page texture and a package sprite frame tell the package
// they belong to. The package (CZPKData) and its pictures (CZPKDataElement)
// implement these; the textures and frames know them only through here.
#pragma once

class ZrSpriteFrame;
class ZrTexture2D;

// The package of a page texture.
class ZPKPackageLink {
 public:
  virtual ~ZPKPackageLink() = default;
  // A page texture was retained: the package is in use again.
  virtual void addZrTexture2D(ZrTexture2D* texture) = 0;
  // A page texture or a frame on a page was released: the package tests
  // whether its pages are still in use.
  virtual void removeZrTexture2D(ZrTexture2D* texture) = 0;
};

// The picture a package sprite frame belongs to.
class ZPKElementLink {
 public:
  virtual ~ZPKElementLink() = default;
  // Forwards to the package's removeZrTexture2D.
  virtual void autoTextrue2D() = 0;
  // The picture's frame; asking starts loading a package whose page is free.
  virtual ZrSpriteFrame* getSpriteFrame() = 0;
};
