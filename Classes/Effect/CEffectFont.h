// One floating label of the combat numbers: a word picture, a sign and
// digits, each a quad of one sprite batch over the numbers' shared texture
// ("fonts/fontnumbers.pvr.ccz", its frames from "fonts/fontnumbers.plist",
// both loaded when the first label is made and kept for the process).
// Every glyph is set on one scratch sprite and copied into the batch, so a
// label is laid out again in place and builds no node. A label made
// without the texture has no batch and shows nothing. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/nodes/Node.h"

namespace engine {
class Sprite;
class SpriteBatchNode;
}  // namespace engine

class CEffectFont : public engine::Node {
 public:
  static CEffectFont* create();
  CEffectFont();
  ~CEffectFont() override;
  bool init() override;

  // Word picture (none below 1), sign and digits of `value` in the colour
  // set `key`, `spacing` added after the sign and each digit; centred on
  // the label's position. Missing pictures are left out, their spacing
  // kept.
  void setTextNumber(int64_t value, const char* key, int word, float spacing);
  // Only the word picture; the size and the batch's place stay.
  void setDodge(int word);

  // The scratch sprite showing digit n of the colour set, its minus sign
  // (n below 0) or plus sign (n 10 or more); null when the frame is
  // missing.
  engine::Sprite* getSpriteNum(const char* key, int n);
  // The scratch sprite showing word picture n; null below 1 or when the
  // frame is missing.
  engine::Sprite* getSpriteWords(int n);

  engine::SpriteBatchNode* getBatch() const { return _pSpriteNatchNode; }
  // The frame names of the batch's quads, in order.
  const std::vector<std::string>& getGlyphNames() const { return _glyphs; }

  uint32_t roleId = 0;  // of the last miss shown

 private:
  engine::Sprite* showFrame(const std::string& name);
  void clearGlyphs();
  // At the current width, left edge middle as its anchor.
  void addGlyph(engine::Sprite* sprite);

  engine::Sprite* _pSprite = nullptr;  // held
  engine::SpriteBatchNode* _pSpriteNatchNode = nullptr;
  std::string _frameName;  // the scratch sprite's
  std::vector<std::string> _glyphs;
  float _width = 0;
  float _height = 0;
};
