// Small stand-ins for a package and a package picture: they count the
// notices package textures and frames send them.
#pragma once

#include <mutex>
#include <vector>

#include "ZrExtend/ZPKLinks.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "ZrExtend/ZrTexture2D.h"

class FakePackage : public ZPKPackageLink {
 public:
  void addZrTexture2D(ZrTexture2D* texture) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_adds;
    m_last = texture;
  }
  void removeZrTexture2D(ZrTexture2D* texture) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_countsAtRemove.push_back(texture->getReferenceCount());
  }
  int adds() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_adds;
  }
  ZrTexture2D* last() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_last;
  }
  // The texture's count after each release that reached the package.
  std::vector<unsigned int> countsAtRemove() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_countsAtRemove;
  }

 private:
  mutable std::mutex m_mutex;
  int m_adds = 0;
  ZrTexture2D* m_last = nullptr;
  std::vector<unsigned int> m_countsAtRemove;
};

class FakeElement : public ZPKElementLink {
 public:
  void autoTextrue2D() override { ++notices; }
  ZrSpriteFrame* getSpriteFrame() override {
    ++asks;
    return nullptr;
  }
  int notices = 0;
  int asks = 0;
};
