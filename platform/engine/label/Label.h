// A text label, measured by the text metric (TextMetric.h); no font file is
// ever opened.
//
// Two paths, as on the phone:
// - TTF: a label with a TTF configuration (a font file name) draws its
//   glyphs from a font atlas; getFontAtlas() gives the letter definitions.
//   Its outline is the TTF outline.
// - System font: a label made with a system font name has no atlas; it
//   draws its text as one text picture, a sprite child of the label
//   (getTextSprite(), absent while the text is empty).
// Either way the content size is the measured text: as wide as the widest
// line and as high as the lines, or the dimensions where they are set
// (a dimensions width above 0, or a maximum line width, also wraps lines).
//
// Every change of text, font, size, dimensions or outline runs
// updateContent() at once. The default label font is a recorded setting;
// create() gives a system-font label in it.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/label/FontAtlas.h"
#include "platform/engine/nodes/Node.h"

namespace engine {

class Sprite;
class Texture2D;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };
enum class GlyphCollection { DYNAMIC, NEHE, ASCII, CUSTOM };

struct TTFConfig {
  std::string fontFilePath;
  float fontSize = 12;
  GlyphCollection glyphs = GlyphCollection::DYNAMIC;
  std::string customGlyphs;
  bool distanceFieldEnabled = false;
  int outlineSize = 0;
  bool italics = false;
  bool bold = false;
  bool underline = false;
  bool strikethrough = false;

  TTFConfig() = default;
  TTFConfig(const std::string& file, float size) : fontFilePath(file), fontSize(size) {}
};

class Label : public Node {
 public:
  static constexpr float DEFAULT_FONT_SIZE = 12;

  static Label* create();
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions = Size::ZERO,
                              TextHAlignment hAlignment = TextHAlignment::LEFT,
                              TextVAlignment vAlignment = TextVAlignment::TOP);
  static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                              TextHAlignment hAlignment = TextHAlignment::LEFT,
                              float maxLineWidth = 0);
  static Label* createWithSystemFont(const std::string& text, const std::string& font,
                                     float fontSize, const Size& dimensions = Size::ZERO,
                                     TextHAlignment hAlignment = TextHAlignment::LEFT,
                                     TextVAlignment vAlignment = TextVAlignment::TOP);

  // The default label font, recorded.
  static void setDefaultFontName(const std::string& name);
  static const std::string& getDefaultFontName();

  Label();
  ~Label() override;
  // A system-font label in the default font, at the default size.
  bool init() override;
  bool initWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlignment,
                   float maxLineWidth);
  bool initWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                          const Size& dimensions, TextHAlignment hAlignment,
                          TextVAlignment vAlignment);

  // False (nothing changes) for a configuration without a font file.
  virtual bool setTTFConfig(const TTFConfig& config);
  const TTFConfig& getTTFConfig() const { return m_ttfConfig; }
  // Switches to the system-font path.
  virtual void setSystemFontName(const std::string& font);
  const std::string& getSystemFontName() const { return m_systemFont; }
  virtual void setSystemFontSize(float size);
  float getSystemFontSize() const { return m_systemFontSize; }
  // The size the text is measured at.
  float getRenderingFontSize() const;

  // UTF-8; text that is not valid UTF-8 is refused with a log line.
  virtual void setString(const std::string& text);
  const std::string& getString() const { return m_utf8Text; }
  const std::u32string& getUTF32String() const { return m_utf32Text; }
  int getStringLength() const { return static_cast<int>(m_utf32Text.size()); }

  virtual void setTextColor(const Color4B& color) { m_textColor = color; }
  const Color4B& getTextColor() const { return m_textColor; }
  // The text colour under the displayed colour and opacity: what glyphs
  // are drawn in.
  Color4B getDisplayedTextColor() const;
  void setAlignment(TextHAlignment h, TextVAlignment v);
  void setHorizontalAlignment(TextHAlignment h) { m_hAlignment = h; }
  TextHAlignment getHorizontalAlignment() const { return m_hAlignment; }
  void setVerticalAlignment(TextVAlignment v) { m_vAlignment = v; }
  TextVAlignment getVerticalAlignment() const { return m_vAlignment; }
  void setDimensions(float width, float height);
  const Size& getDimensions() const { return m_dimensions; }
  void setMaxLineWidth(float width);
  float getMaxLineWidth() const { return m_maxLineWidth; }

  // An outline size of -1 keeps the current one.
  virtual void enableOutline(const Color4B& color, int outlineSize = -1);
  int getOutlineSize() const { return m_outlineSize; }
  const Color4B& getOutlineColor() const { return m_outlineColor; }

  // Null on the system-font path.
  FontAtlas* getFontAtlas() const { return m_atlas.get(); }
  // The text picture of the system-font path; null on the TTF path and
  // while the text is empty.
  Sprite* getTextSprite() const { return _textSprite; }

  // Measures the text again and, on the system-font path, remakes the text
  // picture.
  virtual void updateContent();

  void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

 protected:
  Sprite* _textSprite = nullptr;  // a child

 private:
  void updateTextSprite();
  Texture2D* makeTextPicture() const;
  void updateProgram();

  TTFConfig m_ttfConfig;
  std::unique_ptr<FontAtlas> m_atlas;
  std::string m_systemFont;
  float m_systemFontSize = DEFAULT_FONT_SIZE;
  std::string m_utf8Text;
  std::u32string m_utf32Text;
  Color4B m_textColor = Color4B::WHITE;
  TextHAlignment m_hAlignment = TextHAlignment::LEFT;
  TextVAlignment m_vAlignment = TextVAlignment::TOP;
  Size m_dimensions;
  float m_maxLineWidth = 0;
  int m_outlineSize = 0;
  Color4B m_outlineColor = Color4B::BLACK;
};

}  // namespace engine
