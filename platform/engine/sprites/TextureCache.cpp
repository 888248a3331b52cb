// A path is cached under its full path, so two spellings of one file share
// a texture; keys that name no file are kept as given.
#include "platform/engine/sprites/TextureCache.h"

#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/base/EngineLog.h"
#include "platform/engine/textures/Image.h"
#include "platform/engine/textures/Texture2D.h"

namespace engine {
namespace {

// The reference that comes with `new` passes to the caller; both addImage overloads store it in
// the map without another retain. On failure it is given back here.
Texture2D* textureFrom(Image* image, const std::string& name) {
  auto* texture = new Texture2D;
  if (texture->initWithImage(image)) return texture;
  android::log_print(android::LogPriority::Error, kLogTag,
                     "TextureCache: %s: the texture was not made", name.c_str());
  texture->release();
  return nullptr;
}

}  // namespace

TextureCache::~TextureCache() { removeAllTextures(); }

// Falls back to the key itself, which lets textures made in memory be cached under names that
// match no file.
std::string TextureCache::keyFor(const std::string& key) const {
  std::string full = FileUtils::getInstance()->fullPathForFilename(key);
  return full.empty() ? key : full;
}

Texture2D* TextureCache::addImage(const std::string& path) {
  std::string full = FileUtils::getInstance()->fullPathForFilename(path);
  if (full.empty()) {
    android::log_print(android::LogPriority::Error, kLogTag, "TextureCache: %s: no such file",
                       path.c_str());
    return nullptr;
  }
  auto it = m_textures.find(full);
  // A hit returns before the file is read or decoded. The pointer is borrowed from the cache.
  if (it != m_textures.end()) return it->second;
  Bytes data = FileUtils::getInstance()->getDataFromFile(full);
  auto* image = new Image;
  Texture2D* texture = nullptr;
  if (image->initWithImageData(data.data(), data.size()))
    texture = textureFrom(image, full);
  else
    android::log_print(android::LogPriority::Error, kLogTag,
                       "TextureCache: %s: the picture does not decode", full.c_str());
  image->release();
  // Failures are not remembered, so a later call for the same path tries the file again.
  if (texture) m_textures[full] = texture;
  return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
  if (!image) return nullptr;
  std::string k = keyFor(key);
  auto it = m_textures.find(k);
  // An existing entry wins and `image` is ignored; new pixels under a used key need the old entry
  // removed first.
  if (it != m_textures.end()) return it->second;
  Texture2D* texture = textureFrom(image, key);
  if (texture) m_textures[k] = texture;
  return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
  auto it = m_textures.find(key);
  // The exact key is tried first, which spares the file lookup for keys stored as given and for
  // full paths.
  if (it == m_textures.end()) it = m_textures.find(keyFor(key));
  return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::removeUnusedTextures() {
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    // A count of 1 is the cache's own reference. Sprite frames hold references on their textures,
    // so a texture stays here while a frame initialised with it lives, including frames kept by
    // SpriteFrameCache.
    if (it->second->getReferenceCount() == 1) {
      it->second->release();
      it = m_textures.erase(it);
    } else {
      ++it;
    }
  }
}

// Textures still referenced elsewhere survive this, but the cache no longer knows them: the next
// addImage of the same path makes a second texture.
void TextureCache::removeAllTextures() {
  std::map<std::string, Texture2D*> textures;
  textures.swap(m_textures);
  for (auto& [key, texture] : textures) texture->release();
}

}  // namespace engine
