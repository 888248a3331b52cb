// The sprite-frame cache: frames by name, from sprite-sheet plists (the
// "frames" and "metadata" dictionaries of formats 0 to 3; format 3 may
// carry polygon meshes) or added one by one. The cache holds one reference
// on each frame. Main thread only.
#pragma once

#include <map>
#include <string>

#include "platform/engine/Value.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class SpriteFrameCache {
 public:
  static SpriteFrameCache* getInstance();

  // The texture is the metadata's texture file (beside the plist), or the
  // plist's name with ".png"; it comes from the director's texture cache.
  // False, with one log line, when the plist, its frames or its texture are
  // missing or the format is not 0 to 3.
  bool addSpriteFramesWithFile(const std::string& plist);
  bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
  bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
  // A frame already under the name is replaced.
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  // Null when none has the name.
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;

  void removeSpriteFrames();
  size_t size() const { return m_frames.size(); }

  SpriteFrameCache(const SpriteFrameCache&) = delete;
  SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

 private:
  SpriteFrameCache() = default;
  // The plist's dictionary; false, logged, when it is missing or has no
  // frames.
  static bool readSheet(const std::string& plist, ValueMap* dict);
  bool addFrames(const std::string& plist, const ValueMap& dict, Texture2D* texture);

  std::map<std::string, SpriteFrame*> m_frames;
};

}  // namespace engine
