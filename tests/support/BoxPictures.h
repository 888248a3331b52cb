// The pictures of the message boxes and the centred notice, made by the
// package builder into two packages and indexed before a test builds a
// box, so that every button and check box has its size and can be tapped:
// package 2002 holds the layout records' frame (nine pieces from
// 200200010004010, 16 x 16) and OK button (200200010004064 with its
// disabled and pressed pictures, 80 x 30); package 2001 the built-in frame
// (from 200100010001064, also the notice's), the Cancel button
// (200100010001056, 80 x 30) and the check box (200100010001001 to 004,
// 20 x 20). Taps go through the engine's touch input.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Engine.h"
#include "support/PackageSite.h"

namespace boxpictures {

inline packbuilder::Frame exact(int64_t name, int16_t x, int16_t w, int16_t h) {
  packbuilder::Frame f = testpkg::frame(name, x, 0, w, h);
  f.offsetX = 0;
  f.offsetY = 0;
  f.sourceWidth = w;
  f.sourceHeight = h;
  return f;
}

// A page of runs of pictures: (first id, count, width, height) each.
struct Run {
  int64_t first;
  int count;
  int16_t width;
  int16_t height;
};
inline packbuilder::Page pageOf(std::initializer_list<Run> runs) {
  packbuilder::Page page = testpkg::page(0, 512, 32);
  int16_t x = 0;
  for (const Run& run : runs)
    for (int i = 0; i < run.count; ++i) {
      page.frames.push_back(exact(run.first + i, x, run.width, run.height));
      x = static_cast<int16_t>(x + run.width);
    }
  return page;
}

class BoxPictures {
 public:
  BoxPictures() : site(std::make_unique<testzpk::PackageSite>(queues)) {
    site->add(testzpk::package(
                  20, 2002, {pageOf({{200200010004010, 9, 16, 16}, {200200010004064, 3, 80, 30}})}),
              testzpk::At::Local);
    site->add(testzpk::package(20, 2001,
                               {pageOf({{200100010001064, 9, 16, 16},
                                        {200100010001056, 3, 80, 30},
                                        {200100010001001, 4, 20, 20}})}),
              testzpk::At::Local);
    site->open();
  }
  // Loads what was asked for so far.
  void load() { queues.runAll(); }

  testzpk::ManualQueues queues;
  std::unique_ptr<testzpk::PackageSite> site;
};

// The centre of a node in the scene.
inline engine::Vec2 centreOf(const engine::Node* node) {
  const engine::Size& size = node->getContentSize();
  return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

// A finger down and up at the node's centre.
inline void tap(const engine::Node* node, int finger = 1) {
  engine::Director::getInstance()->getTouchInput()->tap(finger, centreOf(node));
}

}  // namespace boxpictures
