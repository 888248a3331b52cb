// The text picture of the system-font path is an alpha-only texture of the
// measured size (in pixels), blank: nothing is rasterised on Linux, but the
// picture has the size, the texture and the place the phone's would have.
// A picture larger than a device texture can be is not made (logged).
#include "platform/engine/label/Label.h"

#include <cmath>
#include <new>
#include <vector>

#include "platform/android/Log.h"
#include "platform/engine/Utf.h"
#include "platform/engine/base/EngineLog.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/label/TextMetric.h"
#include "platform/engine/nodes/Renderer.h"
#include "platform/engine/renderer/GLProgram.h"
#include "platform/engine/renderer/GLProgramState.h"
#include "platform/engine/sprites/Sprite.h"
#include "platform/engine/textures/Texture2D.h"

namespace engine {
namespace {

constexpr float kMaxPicturePixels = 4096;

std::string& defaultFontName() {
  static std::string* name = new std::string;  // lives as long as the process
  return *name;
}

}  // namespace

Label* Label::create() { return engine::create<Label>(); }

// initWithTTF() first measures without a box; setDimensions() then measures again with the
// wrapping width and fixed height.
Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
  return createWith<Label>([&](Label* l) {
    if (!l->initWithTTF(TTFConfig(fontFile, fontSize), text, hAlignment, 0)) return false;
    l->setVerticalAlignment(vAlignment);
    l->setDimensions(dimensions.width, dimensions.height);
    return true;
  });
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text,
                            TextHAlignment hAlignment, float maxLineWidth) {
  return createWith<Label>(
      [&](Label* l) { return l->initWithTTF(config, text, hAlignment, maxLineWidth); });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
  return createWith<Label>([&](Label* l) {
    return l->initWithSystemFont(text, font, fontSize, dimensions, hAlignment, vAlignment);
  });
}

void Label::setDefaultFontName(const std::string& name) { defaultFontName() = name; }

const std::string& Label::getDefaultFontName() { return defaultFontName(); }

Label::Label() = default;

Label::~Label() = default;

bool Label::init() {
  return initWithSystemFont("", getDefaultFontName(), DEFAULT_FONT_SIZE, Size::ZERO,
                            TextHAlignment::LEFT, TextVAlignment::TOP);
}

bool Label::initWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlignment,
                        float maxLineWidth) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  m_hAlignment = hAlignment;
  m_maxLineWidth = maxLineWidth;
  // The line width is stored before this call because setTTFConfig() already runs updateContent().
  // An empty font path fails the whole creation.
  if (!setTTFConfig(config)) return false;
  setString(text);
  return true;
}

bool Label::initWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                               const Size& dimensions, TextHAlignment hAlignment,
                               TextVAlignment vAlignment) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  m_hAlignment = hAlignment;
  m_vAlignment = vAlignment;
  // Stored directly rather than through setDimensions(), to be in place before the first
  // measurement. With an empty text setString() returns at once, so the content size then comes
  // from the update in setSystemFontName().
  m_dimensions = dimensions;
  m_systemFontSize = fontSize;
  setSystemFontName(font);
  setString(text);
  return true;
}

bool Label::setTTFConfig(const TTFConfig& config) {
  if (config.fontFilePath.empty()) {
    android::log_write(android::LogPriority::Error, kLogTag,
                       "Label: a TTF configuration without a font file");
    return false;
  }
  m_ttfConfig = config;
  // Having an atlas is what puts the label on the TTF path. Both the atlas and the outline size
  // must be set before updateProgram(), which does nothing without the first and chooses by the
  // second. updateContent() then removes a text picture left from the system-font path.
  m_atlas = std::make_unique<FontAtlas>(config.fontSize);
  m_outlineSize = config.outlineSize;
  updateProgram();
  updateContent();
  return true;
}

void Label::setSystemFontName(const std::string& font) {
  m_systemFont = font;
  // Dropping the atlas is the switch: measuring, the text sprite and draw() all go by m_atlas. The
  // TTF configuration is kept, but its font size no longer counts.
  m_atlas.reset();
  updateProgram();
  updateContent();
}

// Also moves a TTF label to the system-font path, since the atlas is dropped here as well.
void Label::setSystemFontSize(float size) {
  m_systemFontSize = size;
  m_atlas.reset();
  updateProgram();
  updateContent();
}

float Label::getRenderingFontSize() const {
  return m_atlas ? m_ttfConfig.fontSize : m_systemFontSize;
}

void Label::setString(const std::string& text) {
  if (text == m_utf8Text) return;
  // Decoded into a local first, so that on invalid input the UTF-8 and UTF-32 copies both keep the
  // old text and stay in step.
  std::u32string utf32;
  if (!utf8ToUtf32(text, utf32)) {
    android::log_write(android::LogPriority::Error, kLogTag, "Label: setString of invalid UTF-8");
    return;
  }
  m_utf8Text = text;
  m_utf32Text = std::move(utf32);
  updateContent();
}

// Alignment has no part in the measured size, so nothing is measured again.
void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
  m_hAlignment = h;
  m_vAlignment = v;
}

void Label::setDimensions(float width, float height) {
  m_dimensions = Size(width, height);
  updateContent();
}

void Label::setMaxLineWidth(float width) {
  m_maxLineWidth = width;
  updateContent();
}

void Label::enableOutline(const Color4B& color, int outlineSize) {
  m_outlineColor = color;
  // A negative size changes the colour only. On the TTF path the configuration is kept in step, so
  // getTTFConfig() reports the new outline; a later setTTFConfig() replaces the size with its own.
  if (outlineSize >= 0) {
    m_outlineSize = outlineSize;
    if (m_atlas) m_ttfConfig.outlineSize = outlineSize;
  }
  updateProgram();
  updateContent();
}

void Label::updateProgram() {
  if (!m_atlas) return;
  setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(
      m_outlineSize > 0 ? GLProgram::LABEL_OUTLINE : GLProgram::LABEL_NORMAL));
}

// A dimensions width takes precedence over the maximum line width, and each dimension above 0
// replaces the measured one. For example, 20 Latin letters at size 12 advance 6 each; in a box 100
// wide and 0 high, 16 fit on a line (96), giving two lines of 15 and a content size of 100 x 30.
// An empty text still takes the size of its box.
void Label::updateContent() {
  float size = getRenderingFontSize();
  float wrap = m_dimensions.width > 0 ? m_dimensions.width : m_maxLineWidth;
  Size measured = TextMetric::measure(m_utf32Text, size, wrap);
  if (m_dimensions.width > 0) measured.width = m_dimensions.width;
  if (m_dimensions.height > 0) measured.height = m_dimensions.height;
  // Must come before updateTextSprite(), which sizes the picture from the content size.
  Node::setContentSize(measured);
  if (m_atlas) m_atlas->prepareLetterDefinitions(m_utf32Text);
  updateTextSprite();
}

// A new texture of one reference, or null: nothing to show, or refused.
Texture2D* Label::makeTextPicture() const {
  const Size& size = getContentSize();
  if (m_utf32Text.empty() || size.width <= 0 || size.height <= 0) return nullptr;
  float scale = Director::getInstance()->getContentScaleFactor();
  // Rounded up so that a fractional pixel is still covered: 33 x 15 points at scale 1.5 become 50
  // x 23 pixels.
  float pw = std::ceil(size.width * scale), ph = std::ceil(size.height * scale);
  // Written as a negation so that NaN is refused too; it fails both comparisons and must not reach
  // the casts to int.
  if (!(pw <= kMaxPicturePixels && ph <= kMaxPicturePixels)) {
    android::log_print(android::LogPriority::Error, kLogTag,
                       "Label: a text picture of %.0f x %.0f pixels is too large", pw, ph);
    return nullptr;
  }
  int w = static_cast<int>(pw), h = static_cast<int>(ph);
  std::vector<unsigned char> blank(static_cast<size_t>(w) * static_cast<size_t>(h));
  auto* texture = new Texture2D;
  if (texture->initWithData(blank.data(), blank.size(), PixelFormat::A8, w, h, size))
    return texture;
  // Gives up the only reference, since the caller gets null and cannot release it.
  texture->release();
  return nullptr;
}

void Label::updateTextSprite() {
  Texture2D* texture = m_atlas ? nullptr : makeTextPicture();
  // Null covers the TTF path, an empty text and a refused picture. In each case the old sprite
  // goes, and the pointer is cleared because the child may no longer exist.
  if (!texture) {
    if (_textSprite) removeChild(_textSprite, true);
    _textSprite = nullptr;
    return;
  }
  if (_textSprite) {
    _textSprite->setTexture(texture);
    // The new texture may differ in size from the last one, so the sprite's rectangle has to
    // follow it.
    _textSprite->setTextureRect(Rect(Vec2::ZERO, getContentSize()));
  } else {
    _textSprite = Sprite::createWithTexture(texture);
    _textSprite->setAnchorPoint(Vec2::ZERO);
    addChild(_textSprite);
  }
  // Returns the reference makeTextPicture() handed over, which is no longer needed once the sprite
  // has been given the texture.
  texture->release();
}

// Each channel is scaled as a fraction of 255 and truncated: 128 under 200 gives 100, while 255
// leaves the other value unchanged.
Color4B Label::getDisplayedTextColor() const {
  const Color3B& c = getDisplayedColor();
  return Color4B(static_cast<uint8_t>(c.r * m_textColor.r / 255),
                 static_cast<uint8_t>(c.g * m_textColor.g / 255),
                 static_cast<uint8_t>(c.b * m_textColor.b / 255),
                 static_cast<uint8_t>(getDisplayedOpacity() * m_textColor.a / 255));
}

void Label::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
  // On the system-font path the label adds no command of its own; its text is the sprite child.
  if (!renderer || !m_atlas || m_utf32Text.empty()) return;
  RenderCommand cmd;
  cmd.node = this;
  cmd.kind = "Label";
  cmd.transform = transform;
  cmd.globalZOrder = getGlobalZOrder();
  cmd.color = getDisplayedTextColor();
  cmd.rect = Rect(Vec2::ZERO, getContentSize());
  cmd.blend = BlendFunc::ALPHA_PREMULTIPLIED;
  cmd.program = getGLProgram();
  renderer->addCommand(cmd);
}

}  // namespace engine
