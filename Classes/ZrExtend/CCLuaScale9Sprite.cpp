// Runs start and end on whole points; a run of length L with tiles of length
// t (the tile's size along it, in whole points) has ceil(L / t) tiles, the
// last one cut to the remaining length.
#include "ZrExtend/CCLuaScale9Sprite.h"

#include <array>

#include "GameLogic/ZrAnimationCache.h"
#include "ZrExtend/CZPKDataElement.h"
#include "ZrExtend/ZrNodeBase.h"
#include "ZrExtend/ZrSprite.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "platform/engine/textures/Texture2D.h"

using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

// updateSize fills its frames array in chain order and then indexes it with these enumerators, so
// their order must stay that of the package pictures. Swapping Left and Centre here, for example,
// would tile the centre picture down the left side.
enum Piece { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

// Rounds up, so a partly filled last tile counts: length 150 with tile 64 gives 213 / 64 = 3. A
// tile length of 0 gives one tile instead of a division by zero. Callers return early on a length
// below 1, so the count is at least 1 and a last tile exists.
int tileCount(int length, int tile) { return tile == 0 ? 1 : (length + tile - 1) / tile; }

}  // namespace

CCLuaScale9Sprite* CCLuaScale9Sprite::create() { return engine::create<CCLuaScale9Sprite>(); }

CCLuaScale9Sprite::CCLuaScale9Sprite() { SetNodeType(NT_9Sprite); }

// m_pPicNode is null until this has run, and the opacity, gray and layout methods use it without a
// check, so init must succeed before any of them is called.
bool CCLuaScale9Sprite::init() {
  if (!Widget::init()) return false;
  setAnchorPoint(Vec2(0, 0));
  m_pPicNode = engine::Node::create();
  addProtectedChild(m_pPicNode, 0, 0);
  return true;
}

// Builds nothing itself: it notes the frame for visit to load, and pieces of an earlier picture
// stay on screen until then. With an unknown name the element becomes null, which makes updateSize
// return before it touches the pieces.
void CCLuaScale9Sprite::loadZPK(const std::string& name) {
  _pZPKElement = ZrAnimationCache::getInstance()->searchZPKDataElement(name, true);
  if (_pZPKElement) _pSrpiteFrame = _pZPKElement->getSpriteFrame();
}

void CCLuaScale9Sprite::setSize(const Size& size) { setSizeEx(size); }

// Before the first picture is loaded only the content size is stored; the layout that visit starts
// later reads it from there.
void CCLuaScale9Sprite::setSizeEx(const Size& size) {
  setContentSize(size);
  if (_pZPKElement && _pZPKElement->getSpriteFrame()->isLoadOK()) updateSize();
}

void CCLuaScale9Sprite::visit(engine::Renderer* renderer,
                              const engine::AffineTransform& parentTransform, uint32_t flags) {
  // Loading is polled: each visit asks again until the frame reports that it is loaded. The layout
  // then runs before Widget::visit, so the new pieces are drawn in the same pass. Clearing the
  // pointer keeps later visits from rebuilding the pieces every time.
  if (_pSrpiteFrame) {
    _pSrpiteFrame->load();
    if (_pSrpiteFrame->isLoadOK()) {
      updateSize();
      _pSrpiteFrame = nullptr;
    }
  }
  Widget::visit(renderer, parentTransform, flags);
}

void CCLuaScale9Sprite::setOpacity(uint8_t opacity) {
  Widget::setOpacity(opacity);
  for (engine::Node* piece : m_pPicNode->getChildren()) piece->setOpacity(opacity);
}

// The first piece answers for the whole frame, since SetGray gives every piece the same value;
// without pieces the answer is false. The cast needs m_pPicNode to hold nothing but ZrSprite
// children, a rule that users of getPicNode must keep too.
bool CCLuaScale9Sprite::IsGray() const {
  const auto& pieces = m_pPicNode->getChildren();
  return !pieces.empty() && static_cast<ZrSprite*>(pieces.front())->getGray();
}

void CCLuaScale9Sprite::SetGray(bool gray) {
  for (engine::Node* piece : m_pPicNode->getChildren())
    static_cast<ZrSprite*>(piece)->setGray(gray);
}

// Rebuilds from nothing: the old pieces go, the frames are collected, the corners are placed, and
// the edges and centre are then fitted between the corners. The corners must come first because
// their sizes set where the runs start and end.
void CCLuaScale9Sprite::updateSize() {
  if (!_pZPKElement) return;
  m_pPicNode->removeAllChildren();
  std::array<ZrSpriteFrame*, kPieces> frames{};
  CZPKDataElement* element = _pZPKElement;
  // A chain that ends early leaves the remaining entries null, and those nulls are what corner and
  // have test. The walk does not ask for an element after the ninth.
  for (int i = 0; element && i < kPieces; ++i) {
    ZrSpriteFrame* frame = element->getSpriteFrame();
    // Filtering and polygon are changed on the texture and on the element's frame, not on this
    // widget's sprites, and before any sprite is created from the frame. The texture may still be
    // null here, as only the first picture is known to be loaded.
    if (engine::Texture2D* texture = frame->getTexture()) texture->setAliasTexParameters();
    frame->clearPolygon();
    frames[size_t(i)] = frame;
    if (i + 1 < kPieces) element = element->nextElement();
  }

  const float w = getContentSize().width, h = getContentSize().height;
  std::array<ZrSprite*, kPieces> corners{};
  // Each corner is anchored at its own outer corner, so it grows inward from the frame's outline
  // whatever its size. Order 2 draws it above the edges and centre, which use order 1. A missing
  // frame leaves its corners entry null.
  auto corner = [&](Piece piece, Vec2 anchor, Vec2 position) {
    if (!frames[piece]) return;
    ZrSprite* sprite = ZrSprite::createWithSpriteFrame(frames[piece]);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    m_pPicNode->addChild(sprite, 2);
    corners[piece] = sprite;
  };
  corner(TopLeft, Vec2(0, 1), Vec2(0, h));
  corner(TopRight, Vec2(1, 1), Vec2(w, h));
  corner(BottomLeft, Vec2(0, 0), Vec2(0, 0));
  corner(BottomRight, Vec2(1, 0), Vec2(w, 0));
  auto width = [&](Piece piece) { return corners[piece]->getContentSize().width; };
  auto height = [&](Piece piece) { return corners[piece]->getContentSize().height; };
  // Must be tested before width or height is called for these corners, because both dereference
  // the entry unchecked.
  auto have = [&](Piece a, Piece b, Piece c) { return frames[a] && corners[b] && corners[c]; };

  // The run lies between the inner sides of the two corners. With w = 200, a left corner 20 wide
  // and a right one 30 wide, it goes from 20 to 170.
  if (have(Top, TopLeft, TopRight))
    tileEdge(frames[Top], Axis::Horizontal, width(TopLeft), w - width(TopRight), h, true);
  if (have(Bottom, BottomLeft, BottomRight))
    tileEdge(frames[Bottom], Axis::Horizontal, width(BottomLeft), w - width(BottomRight), 0, false);
  if (have(Left, TopLeft, BottomLeft))
    tileEdge(frames[Left], Axis::Vertical, height(BottomLeft), h - height(TopLeft), 0, false);
  if (have(Right, TopRight, BottomRight))
    tileEdge(frames[Right], Axis::Vertical, height(BottomRight), h - height(TopRight), w, true);
  // Two opposite corners give all four sides of the centre; the sizes of the other two are not
  // consulted.
  if (have(Centre, TopLeft, BottomRight)) {
    tileCentre(frames[Centre], {width(TopLeft), w - width(BottomRight)},
               {height(BottomRight), h - height(TopLeft)});
  }
  // The sprites have just been created and do not have the widget's opacity yet; the override
  // hands it on to each of them.
  setOpacity(getOpacity());
}

// An edge along `axis` from `start` to `end`; `across` is where its tiles
// stand across the run: their near side, or with `alignFar` their far side
// (the top edge hangs below the height, the right edge left of the width).
void CCLuaScale9Sprite::tileEdge(ZrSpriteFrame* frame, Axis axis, float start, float end,
                                 float across, bool alignFar) {
  const bool horizontal = axis == Axis::Horizontal;
  // Both ends are cut to whole points before subtracting, so tiles sit on whole positions: 20.6 to
  // 170.4 becomes 20 to 170, length 150. When the corners touch or overlap the length is below 1
  // and the edge is left out.
  const int s = int(start), length = int(end) - s;
  if (length < 1) return;
  ZrSprite* first = ZrSprite::createWithSpriteFrame(frame);
  const Size tileSize = first->getContentSize();
  const int tile = int(horizontal ? tileSize.width : tileSize.height);
  const int n = tileCount(length, tile);
  for (int i = 0; i < n; ++i) {
    // The sprite made for measuring the tile becomes tile 0, so none is created in vain.
    ZrSprite* sprite = i == 0 ? first : ZrSprite::createWithSpriteFrame(frame);
    const float along = float(s + i * tile);
    const float acrossSize =
        horizontal ? sprite->getContentSize().height : sprite->getContentSize().width;
    const float at = alignFar ? across - acrossSize : across;
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(horizontal ? Vec2(along, at) : Vec2(at, along));
    if (i == n - 1) {
      // For a run of 150 from 20 with tile 64, the tiles stand at 20, 84 and 148 and the rest is
      // 150 - 128 = 22, ending at 170. A run that divides evenly gets a rest equal to the tile.
      const float rest = float(length - (n - 1) * tile);
      Rect rect = frame->getRect();
      const float offset = horizontal ? frame->getOffset().x : frame->getOffset().y;
      float& extent = horizontal ? rect.size.width : rect.size.height;
      // The picture's rectangle may start at an offset inside its full size, so it is shortened
      // only where the rest cuts into it. With offset 4 and extent 56, a rest of 22 leaves 18,
      // while a rest of 62 leaves the rectangle whole and shortens just the sprite's size.
      if (rest < offset + extent) extent = rest - offset;
      sprite->setTextureRect(rect, false,
                             horizontal ? Size(rest, acrossSize) : Size(acrossSize, rest));
    }
    m_pPicNode->addChild(sprite, 1);
  }
}

// The centre: whole tiles, the top row cut to the remaining height, the
// right column to the remaining width (texture rectangles only).
void CCLuaScale9Sprite::tileCentre(ZrSpriteFrame* frame, Run across, Run up) {
  const int x = int(across.start), y = int(up.start);
  const int lengthX = int(across.end) - x, lengthY = int(up.end) - y;
  if (lengthX < 1 || lengthY < 1) return;
  ZrSprite* first = ZrSprite::createWithSpriteFrame(frame);
  const int tileW = int(first->getContentSize().width), tileH = int(first->getContentSize().height);
  // An area of 150 by 70 with tiles of 64 by 64 gives 3 columns and 2 rows, with restW = 22 and
  // restH = 6.
  const int columns = tileCount(lengthX, tileW), rows = tileCount(lengthY, tileH);
  const float restW = float(lengthX - (columns - 1) * tileW);
  const float restH = float(lengthY - (rows - 1) * tileH);
  // Rows run upward from the bottom, so the last row is the top one. The tile in the last row and
  // last column takes both cuts.
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      ZrSprite* sprite = row == 0 && column == 0 ? first : ZrSprite::createWithSpriteFrame(frame);
      sprite->setAnchorPoint(Vec2(0, 0));
      sprite->setPosition(Vec2(float(x + column * tileW), float(y + row * tileH)));
      const bool lastRow = row == rows - 1, lastColumn = column == columns - 1;
      if (lastRow || lastColumn) {
        Rect rect = frame->getRect();
        if (lastRow) rect.size.height = restH;
        if (lastColumn) rect.size.width = restW;
        sprite->setTextureRect(rect);
      }
      m_pPicNode->addChild(sprite, 1);
    }
  }
}
