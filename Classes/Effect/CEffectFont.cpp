/*
 * Lays out a label by appending textured quads from left to right. setTextNumber and setDodge
 * clear the batch, then pass each picture through one scratch sprite: showFrame picks its frame
 * and addGlyph copies it into the batch at the running width. Because that sprite and _frameName
 * are shared, a picture has to be added before the next one is requested.
 */
#include "Effect/CEffectFont.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/director/Director.h"
#include "platform/engine/sprites/Sprite.h"
#include "platform/engine/sprites/SpriteBatchNode.h"
#include "platform/engine/sprites/SpriteFrameCache.h"
#include "platform/engine/sprites/TextureCache.h"
#include "platform/engine/textures/Texture2D.h"

namespace {

constexpr const char* kSheet = "fonts/fontnumbers.plist";
constexpr const char* kTexture = "fonts/fontnumbers.pvr.ccz";
constexpr size_t kBatchCapacity = 29;

// Held for the process once the first label looked for it.
engine::Texture2D* g_Texture2D = nullptr;
// Set before loading, so a failed load is not tried again by later labels.
bool g_loaded = false;

// The picture is chosen by range: -1 gives "-.png", 11 gives "+.png" and 7 gives "7.png" in the
// folder of the key.
std::string glyphName(const char* key, int n) {
  char name[96];
  if (n < 0)
    std::snprintf(name, sizeof name, "fonts/%s/-.png", key);
  else if (n >= 10)
    std::snprintf(name, sizeof name, "fonts/%s/+.png", key);
  else
    std::snprintf(name, sizeof name, "fonts/%s/%d.png", key, n);
  return name;
}

}  // namespace

CEffectFont* CEffectFont::create() { return engine::create<CEffectFont>(); }

// The sheet is named with its texture, so its frames lie on the texture
// every batch is made over.
CEffectFont::CEffectFont() {
  if (g_loaded) return;
  g_loaded = true;
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kTexture);
  g_Texture2D = engine::Director::getInstance()->getTextureCache()->addImage(kTexture);
  // Kept so that a purge of the texture cache does not free a texture that later labels build on.
  if (g_Texture2D) g_Texture2D->retain();
}

CEffectFont::~CEffectFont() { engine::safeRelease(_pSprite); }

bool CEffectFont::init() {
  if (!Node::init()) return false;
  // The fade reaches the glyphs.
  setCascadeOpacityEnabled(true);
  if (!g_Texture2D) return true;
  _pSpriteNatchNode = engine::SpriteBatchNode::createWithTexture(g_Texture2D, kBatchCapacity);
  if (_pSpriteNatchNode) addChild(_pSpriteNatchNode);
  _pSprite = engine::Sprite::create();
  // The sprite is not added as a child, so this reference keeps it alive until the destructor
  // releases it.
  if (_pSprite) _pSprite->retain();
  return true;
}

engine::Sprite* CEffectFont::showFrame(const std::string& name) {
  engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  if (!frame || !_pSprite) return nullptr;
  _pSprite->setSpriteFrame(frame);
  _frameName = name;
  return _pSprite;
}

engine::Sprite* CEffectFont::getSpriteNum(const char* key, int n) {
  return showFrame(glyphName(key, n));
}

engine::Sprite* CEffectFont::getSpriteWords(int n) {
  if (n < 1) return nullptr;
  char name[64];
  std::snprintf(name, sizeof name, "fonts/words/words_%d.png", n);
  return showFrame(name);
}

void CEffectFont::clearGlyphs() {
  if (_pSpriteNatchNode) _pSpriteNatchNode->removeAllQuads();
  _glyphs.clear();
  _width = 0;
  _height = 0;
}

void CEffectFont::addGlyph(engine::Sprite* sprite) {
  if (!sprite || !_pSpriteNatchNode) return;
  sprite->setAnchorPoint(engine::Vec2(0, 0.5f));
  sprite->setPositionX(_width);
  _pSpriteNatchNode->insertQuadFromSprite(sprite, _pSpriteNatchNode->getTotalQuads());
  _glyphs.push_back(_frameName);
  const engine::Size& size = sprite->getContentSize();
  _width += size.width;
  _height = std::max(_height, size.height);
}

void CEffectFont::setTextNumber(int64_t value, const char* key, int word, float spacing) {
  clearGlyphs();
  if (word >= 1) addGlyph(getSpriteWords(word));
  // Here -1 and 11 serve just to select a sign in glyphName; a value of zero takes the plus sign.
  addGlyph(getSpriteNum(key, value < 0 ? -1 : 11));
  _width += spacing;
  // The magnitude in unsigned arithmetic: the smallest value has no
  // positive counterpart.
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : value;
  const std::string digits = std::to_string(magnitude);
  for (char digit : digits) {
    addGlyph(getSpriteNum(key, digit - '0'));
    _width += spacing;
  }
  // The batch moves left by half the width, trailing spacing included. For 25 with a sign 10 wide,
  // digits 12 wide, spacing -2 and no word, the width is 8 + 10 + 10 = 28 and the batch sits at x
  // = -14.
  if (_pSpriteNatchNode) _pSpriteNatchNode->setPositionX(-_width / 2);
  setContentSize(engine::Size(_width, _height));
}

void CEffectFont::setDodge(int word) {
  const engine::Size kept = getContentSize();
  clearGlyphs();
  addGlyph(getSpriteWords(word));
  setContentSize(kept);
}
