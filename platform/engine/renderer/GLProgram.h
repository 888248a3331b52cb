// A shader program. Nothing is compiled on Linux: a program is its vertex
// and fragment source kept as text, so tests can tell programs apart, and
// the program cache hands out the standard ones by name.
#pragma once

#include <string>

#include "platform/engine/base/Ref.h"

namespace engine {

class GLProgram : public Ref {
 public:
  // The names of the standard programs in the program cache.
  static constexpr const char* POSITION_TEXTURE_COLOR = "PositionTextureColor";
  static constexpr const char* POSITION_TEXTURE_COLOR_NO_MVP = "PositionTextureColorNoMVP";
  static constexpr const char* POSITION_TEXTURE_ALPHA_TEST = "PositionTextureAlphaTest";
  static constexpr const char* POSITION_TEXTURE_ALPHA_TEST_NO_MV = "PositionTextureAlphaTestNoMV";
  static constexpr const char* POSITION_COLOR = "PositionColor";
  static constexpr const char* POSITION_COLOR_POINT_SIZE = "PositionColorPointSize";
  static constexpr const char* POSITION_COLOR_NO_MVP = "PositionColorNoMVP";
  static constexpr const char* POSITION_TEXTURE = "PositionTexture";
  static constexpr const char* POSITION_TEXTURE_U_COLOR = "PositionTextureUColor";
  static constexpr const char* POSITION_LENGTH_TEXTURE_COLOR = "PositionLengthTextureColor";
  static constexpr const char* LABEL_NORMAL = "LabelNormal";
  static constexpr const char* LABEL_OUTLINE = "LabelOutline";
  static constexpr const char* LABEL_DISTANCE_FIELD_NORMAL = "LabelDistanceFieldNormal";
  static constexpr const char* LABEL_DISTANCE_FIELD_GLOW = "LabelDistanceFieldGlow";
  // Position and texture drawn in shades of grey.
  static constexpr const char* GRAYSCALE = "GrayScale";

  // The gray variants the system adds, one per normal program that gray
  // mode turns grey (the one without model-view pairs with GRAYSCALE).
  static constexpr const char* LABEL_NORMAL_GRAY = "LabelNormalGray";
  static constexpr const char* LABEL_OUTLINE_GRAY = "LabelOutlineGray";
  static constexpr const char* POSITION_COLOR_GRAY = "PositionColorGray";
  static constexpr const char* POSITION_COLOR_POINT_SIZE_GRAY = "PositionColorPointSizeGray";
  static constexpr const char* POSITION_LENGTH_TEXTURE_COLOR_GRAY =
      "PositionLengthTextureColorGray";
  static constexpr const char* POSITION_TEXTURE_GRAY = "PositionTextureGray";
  static constexpr const char* POSITION_TEXTURE_COLOR_GRAY = "PositionTextureColorGray";

  // The alpha-test threshold uniform of the alpha-test programs.
  static constexpr const char* UNIFORM_ALPHA_TEST_VALUE = "u_alpha_value";

  // Null when either source is empty.
  static GLProgram* createWithByteArrays(const std::string& vertexSource,
                                         const std::string& fragmentSource);
  bool init(const std::string& vertexSource, const std::string& fragmentSource);

  const std::string& getVertexSource() const { return m_vertexSource; }
  const std::string& getFragmentSource() const { return m_fragmentSource; }

 private:
  std::string m_vertexSource;
  std::string m_fragmentSource;
};

// The source texts of the standard programs' shaders; user programs build
// on them (the alpha-test stencil program starts from the
// position-colour-length-texture vertex shader).
namespace shaders {
constexpr const char* POSITION_TEXTURE_COLOR_VERT = "vertex: position, texture, colour";
constexpr const char* POSITION_TEXTURE_COLOR_NO_MVP_VERT =
    "vertex: position, texture, colour, no model-view-projection";
constexpr const char* POSITION_TEXTURE_COLOR_FRAG = "fragment: texture times colour";
constexpr const char* POSITION_TEXTURE_ALPHA_TEST_FRAG =
    "fragment: texture times colour, discarded at or below the alpha test value";
constexpr const char* POSITION_COLOR_VERT = "vertex: position, colour";
constexpr const char* POSITION_COLOR_POINT_SIZE_VERT = "vertex: position, colour, point size";
constexpr const char* POSITION_COLOR_NO_MVP_VERT =
    "vertex: position, colour, no model-view-projection";
constexpr const char* POSITION_COLOR_FRAG = "fragment: colour";
constexpr const char* POSITION_TEXTURE_VERT = "vertex: position, texture";
constexpr const char* POSITION_TEXTURE_FRAG = "fragment: texture";
constexpr const char* POSITION_TEXTURE_U_COLOR_FRAG = "fragment: texture times a uniform colour";
constexpr const char* POSITION_COLOR_LENGTH_TEXTURE_VERT =
    "vertex: position, colour, texture as distance from the centre";
constexpr const char* POSITION_COLOR_LENGTH_TEXTURE_FRAG =
    "fragment: colour, smoothed by the distance from the centre";
constexpr const char* LABEL_VERT = "vertex: label glyphs";
constexpr const char* LABEL_NORMAL_FRAG = "fragment: glyph alpha times text colour";
constexpr const char* LABEL_OUTLINE_FRAG = "fragment: glyph with its outline";
constexpr const char* LABEL_DISTANCE_FIELD_FRAG = "fragment: distance-field glyph";
constexpr const char* LABEL_DISTANCE_FIELD_GLOW_FRAG = "fragment: distance-field glyph with glow";
constexpr const char* GRAYSCALE_FRAG = "fragment: texture times colour in grey";
// A normal fragment rule turned grey: the gray variants' fragments.
std::string grayOf(const char* fragmentSource);
}  // namespace shaders

}  // namespace engine
