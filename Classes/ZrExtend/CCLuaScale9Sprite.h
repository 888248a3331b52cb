// A resizable frame made of nine consecutive package pictures: the first
// picture's name and the eight after it (ZrExtend/CZPKDataElement.h) are
// the top-left corner, top edge, top-right corner, left edge, centre, right
// edge, bottom-left corner, bottom edge and bottom-right corner. The corners
// stay as they are; the edges and the centre are tiled with whole pictures,
// not stretched, and only the last tile of a run is cut to what is left.
//
// The pieces are made once the first picture is loaded and again on every
// size change after that. A sequence of fewer than nine pictures gives the
// corners and runs whose pictures exist; an edge needs the two corners at
// its ends, the centre the top-left and bottom-right corners. Every piece
// draws as a plain rectangle with nearest-neighbour filtering.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/ui/Widget.h"

class CZPKDataElement;
class ZrSprite;
class ZrSpriteFrame;

class CCLuaScale9Sprite : public engine::ui::Widget {
 public:
  static constexpr int kPieces = 9;

  static CCLuaScale9Sprite* create();

  CCLuaScale9Sprite();
  // Anchor point bottom-left; the node that holds the pieces.
  bool init() override;

  // Takes the first picture by name and starts loading it; an unknown name
  // leaves no picture (the waiting frame stays).
  void loadZPK(const std::string& name);
  void setSize(const engine::Size& size) override;
  // Sets the size and, once the first picture is loaded, lays out again.
  virtual void setSizeEx(const engine::Size& size);
  void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
             uint32_t flags) override;
  // The node's opacity, and every piece's.
  void setOpacity(uint8_t opacity) override;
  bool IsGray() const;
  void SetGray(bool gray);
  // Lays the pieces out for the current size.
  void updateSize();

  // The node that holds the pieces.
  engine::Node* getPicNode() const { return m_pPicNode; }

 private:
  enum class Axis { Horizontal, Vertical };
  struct Run {
    float start;
    float end;
  };
  void tileEdge(ZrSpriteFrame* frame, Axis axis, float start, float end, float across,
                bool alignFar);
  void tileCentre(ZrSpriteFrame* frame, Run across, Run up);

  CZPKDataElement* _pZPKElement = nullptr;
  ZrSpriteFrame* _pSrpiteFrame = nullptr;  // the first picture while it loads
  engine::Node* m_pPicNode = nullptr;      // a protected child
};
