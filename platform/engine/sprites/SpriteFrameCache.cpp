// Sheet values are pixels: rectangles "{{x,y},{w,h}}", points "{x,y}" and
// sizes "{w,h}", read as the numbers they hold in order. A frame whose
// entry is not a dictionary is skipped with a log line; the others load.
#include "platform/engine/sprites/SpriteFrameCache.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Value.h"
#include "platform/engine/base/EngineLog.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/sprites/PolygonInfo.h"
#include "platform/engine/sprites/SpriteFrame.h"
#include "platform/engine/sprites/TextureCache.h"
#include "platform/engine/textures/Texture2D.h"

namespace engine {
namespace {

// The numbers of "{{1,2},{3,4}}" in order; missing ones read as 0.
std::vector<float> numbersIn(const std::string& text, size_t count) {
  // Steps over one character wherever strtof reads no number, so braces and commas act as
  // separators: "{{2,3},{40,50}}" gives 2, 3, 40, 50.
  std::vector<float> out;
  const char* p = text.c_str();
  while (*p && out.size() < count) {
    char* end = nullptr;
    float v = std::strtof(p, &end);
    if (end == p) {
      ++p;
      continue;
    }
    out.push_back(v);
    p = end;
  }
  // Short or malformed text still yields exactly `count` entries; rectFrom, pointFrom and sizeFrom
  // index the result without checking its size.
  out.resize(count, 0);
  return out;
}

Rect rectFrom(const Value& v) {
  std::vector<float> n = numbersIn(v.asString(), 4);
  return Rect(n[0], n[1], n[2], n[3]);
}

Vec2 pointFrom(const Value& v) {
  std::vector<float> n = numbersIn(v.asString(), 2);
  return Vec2(n[0], n[1]);
}

Size sizeFrom(const Value& v) {
  std::vector<float> n = numbersIn(v.asString(), 2);
  return Size(n[0], n[1]);
}

// Whole numbers separated by spaces, as polygon lists are written.
std::vector<int> intsIn(const Value& v) {
  // Reading stops at the first token that is not an int: "0 1 2 x 3" gives 0, 1, 2 and drops the
  // rest.
  std::vector<int> out;
  std::istringstream in(v.asString());
  int n;
  while (in >> n) out.push_back(n);
  return out;
}

// Returns a reference into the map, good while that entry lives, or to one shared default value
// when the key is missing. Callers can therefore chain lookups without testing for the key first.
const Value& field(const ValueMap& map, const char* key) {
  static const Value none;
  auto it = map.find(key);
  return it == map.end() ? none : it->second;
}

// The slash stays on the result so a file name can be appended directly: "ui/hero.plist" gives
// "ui/", and a bare name gives an empty string.
std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A dot counts as an extension only after the last slash. "ui/hero.plist" becomes "ui/hero.png",
// while in "ui.v2/hero" the dot belongs to the folder and the result is "ui.v2/hero.png".
std::string withPngExtension(const std::string& path) {
  size_t dot = path.find_last_of('.');
  size_t slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".png";
  return path.substr(0, dot) + ".png";
}

// Builds one frame from a sheet entry. The caller must pass a non-null texture and a format from 0
// to 3, as addFrames checks: the polygon step reads the texture's size, and the last branch takes
// whatever is not 0, 1 or 2.
SpriteFrame* frameFrom(const std::string& name, const ValueMap& d, int format, Texture2D* texture) {
  Rect rect;
  bool rotated = false;
  Vec2 offset;
  Size source;
  // Format 0 keeps each number under its own key and has no rotation flag read, so its frames are
  // unrotated.
  if (format == 0) {
    rect = Rect(field(d, "x").asFloat(), field(d, "y").asFloat(), field(d, "width").asFloat(),
                field(d, "height").asFloat());
    offset = Vec2(field(d, "offsetX").asFloat(), field(d, "offsetY").asFloat());
    source = Size(field(d, "originalWidth").asFloat(), field(d, "originalHeight").asFloat());
  } else if (format == 1 || format == 2) {
    rect = rectFrom(field(d, "frame"));
    // A "rotated" key in a format 1 entry is ignored.
    rotated = format == 2 && field(d, "rotated").asBool();
    offset = pointFrom(field(d, "offset"));
    source = sizeFrom(field(d, "sourceSize"));
  } else {
    Size size = sizeFrom(field(d, "spriteSize"));
    Rect at = rectFrom(field(d, "textureRect"));
    // Position and size come from different keys: textureRect "{{10,20},{64,32}}" with spriteSize
    // "{60,30}" gives the rectangle 10, 20, 60, 30, and the size inside textureRect is not used.
    rect = Rect(at.origin, size);
    rotated = field(d, "textureRotated").asBool();
    offset = pointFrom(field(d, "spriteOffset"));
    source = sizeFrom(field(d, "spriteSourceSize"));
  }
  SpriteFrame* frame =
      SpriteFrame::createWithTextureInPixels(texture, rect, rotated, offset, source);
  // The mesh is optional. When the vertices are absent or the builder refuses the lists, the frame
  // is still returned, without polygon info.
  if (frame && format == 3 && !field(d, "vertices").isNull()) {
    PolygonInfo polygon;
    Size pixels(static_cast<float>(texture->getPixelsWide()),
                static_cast<float>(texture->getPixelsHigh()));
    if (PolygonBuilder::build(name, pixels, source, intsIn(field(d, "vertices")),
                              intsIn(field(d, "verticesUV")), intsIn(field(d, "triangles")),
                              &polygon))
      frame->setPolygonInfo(polygon);
  }
  return frame;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
  static SpriteFrameCache* cache = new SpriteFrameCache;  // lives as long as the process
  return cache;
}

// Each overload reads the sheet before it asks for a texture, so a missing or frameless plist does
// not cause a picture to be loaded. They differ only in where the texture comes from, then share
// addFrames.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  ValueMap dict;
  if (!readSheet(plist, &dict)) return false;
  std::string textureFile =
      field(field(dict, "metadata").asValueMap(), "textureFileName").asString();
  // The metadata's name is relative to the plist: "ui/hero.plist" naming "page.png" gives
  // "ui/page.png". Without a name the result is "ui/hero.png".
  textureFile = textureFile.empty() ? withPngExtension(plist) : folderOf(plist) + textureFile;
  Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(textureFile);
  // A null texture is passed on as it is; addFrames logs it and returns false.
  return addFrames(plist, dict, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile) {
  ValueMap dict;
  if (!readSheet(plist, &dict)) return false;
  // Here the texture path is used as given, not joined to the plist's folder.
  return addFrames(plist, dict, Director::getInstance()->getTextureCache()->addImage(textureFile));
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
  ValueMap dict;
  if (!readSheet(plist, &dict)) return false;
  return addFrames(plist, dict, texture);
}

bool SpriteFrameCache::readSheet(const std::string& plist, ValueMap* dict) {
  std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
  if (full.empty()) {
    android::log_print(android::LogPriority::Error, kLogTag, "SpriteFrameCache: %s: no such file",
                       plist.c_str());
    return false;
  }
  *dict = FileUtils::getInstance()->getValueMapFromFile(full);
  // Only "frames" is checked here; the metadata is left to the callers. `dict` has already been
  // overwritten when this fails.
  if (field(*dict, "frames").getType() != Value::Type::MAP) {
    android::log_print(android::LogPriority::Error, kLogTag, "SpriteFrameCache: %s: no frames",
                       plist.c_str());
    return false;
  }
  return true;
}

bool SpriteFrameCache::addFrames(const std::string& plist, const ValueMap& dict,
                                 Texture2D* texture) {
  if (!texture) {
    android::log_print(android::LogPriority::Error, kLogTag, "SpriteFrameCache: %s: no texture",
                       plist.c_str());
    return false;
  }
  int format = field(field(dict, "metadata").asValueMap(), "format").asInt();
  // Checked before the loop, so a sheet of an unknown format adds nothing and leaves the frames
  // already cached untouched.
  if (format < 0 || format > 3) {
    android::log_print(android::LogPriority::Error, kLogTag,
                       "SpriteFrameCache: %s: unknown format %d", plist.c_str(), format);
    return false;
  }
  for (const auto& [name, entry] : field(dict, "frames").asValueMap()) {
    if (entry.getType() != Value::Type::MAP) {
      android::log_print(android::LogPriority::Error, kLogTag,
                         "SpriteFrameCache: %s: frame %s is not a dictionary", plist.c_str(),
                         name.c_str());
      continue;
    }
    // Names are shared by all sheets, so a frame from this sheet replaces one that an earlier
    // sheet put under the same name.
    if (SpriteFrame* frame = frameFrom(name, entry.asValueMap(), format, texture))
      addSpriteFrame(frame, name);
  }
  // True means the sheet was usable, not that every entry loaded: skipped entries do not change
  // the result.
  return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (!frame) return;
  // The new reference is taken before the old one is given back. Adding the same frame again under
  // its name would otherwise risk destroying it between the two steps.
  frame->retain();
  auto [it, added] = m_frames.try_emplace(name, frame);
  if (!added) {
    it->second->release();
    it->second = frame;
  }
}

// The pointer is borrowed: a caller that keeps the frame beyond its replacement or removal here
// must retain it.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = m_frames.find(name);
  return it == m_frames.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrames() {
  // The map is emptied before the releases, so code that runs while a frame dies finds an empty
  // cache instead of a map being walked.
  std::map<std::string, SpriteFrame*> frames;
  frames.swap(m_frames);
  for (auto& [name, frame] : frames) frame->release();
}

}  // namespace engine
