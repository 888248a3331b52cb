// The director's texture cache: pictures decoded once and kept under their
// full path, and textures made from images under keys of the caller's own.
// The cache holds one reference on each texture. Main thread only.
#pragma once

#include <map>
#include <string>

namespace engine {

class Image;
class Texture2D;

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of a picture file (PNG, JPEG, PVR, or PVR in a compressed
  // container), found through the search paths and cached under its full
  // path. Null, with one log line, when the file is missing, does not decode
  // or does not upload.
  Texture2D* addImage(const std::string& path);
  // A texture made from `image` under `key`; the texture already under the
  // key when there is one.
  Texture2D* addImage(Image* image, const std::string& key);
  // By key, or by the full path of a file name; null when not cached.
  Texture2D* getTextureForKey(const std::string& key) const;

  // Drops every texture that only the cache holds.
  void removeUnusedTextures();
  void removeAllTextures();
  size_t getTextureCount() const { return m_textures.size(); }

 private:
  std::string keyFor(const std::string& key) const;

  std::map<std::string, Texture2D*> m_textures;
};

}  // namespace engine
