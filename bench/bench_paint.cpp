// Painting one 960 x 640 frame of 300 sprites in software, the way a
// screenshot does (a render texture's begin, the scene's visit, end), beside
// filling the same 960 x 640 RGBA pixels with memcpy in the same run.
//
// The sprites are 64 x 64 pictures with soft edges (so every pixel blends),
// sampled bilinearly, at fixed scattered places: about twice the frame's
// area is painted. paint_over_memcpy is how many times longer the paint
// takes than the copy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "Beside.h"
#include "platform/engine/Engine.h"

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 640;
constexpr int kSprites = 300;
constexpr int kSide = 64;

engine::Texture2D* softPicture() {
  std::vector<unsigned char> pixels(static_cast<size_t>(kSide) * kSide * 4);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      unsigned char* p = &pixels[(static_cast<size_t>(y) * kSide + x) * 4];
      int edge = std::min({x, y, kSide - 1 - x, kSide - 1 - y});
      auto a = static_cast<unsigned char>(std::min(255, 40 + edge * 12));
      p[0] = static_cast<unsigned char>(x * 4 * a / 255);
      p[1] = static_cast<unsigned char>(y * 4 * a / 255);
      p[2] = static_cast<unsigned char>(128 * a / 255);
      p[3] = a;
    }
  auto* texture = new engine::Texture2D;
  texture->initWithData(pixels.data(), pixels.size(), engine::PixelFormat::RGBA8888, kSide, kSide,
                        engine::Size(kSide, kSide), true);
  return texture;
}

void BM_PaintFrame(benchmark::State& state) {
  engine::Director* director = engine::Director::getInstance();
  engine::GLView* view = engine::GLView::create("bench");
  view->setFrameSize(kWidth, kHeight);
  director->setOpenGLView(view);
  engine::Scene* scene = engine::Scene::create();
  director->runWithScene(scene);
  director->tick(0);
  engine::Texture2D* texture = softPicture();
  std::mt19937 random(300);
  for (int i = 0; i < kSprites; ++i) {
    engine::Sprite* s = engine::Sprite::createWithTexture(texture);
    s->setPosition(static_cast<float>(random() % kWidth), static_cast<float>(random() % kHeight));
    scene->addChild(s);
  }
  engine::RenderTexture* target = engine::RenderTexture::create(kWidth, kHeight);
  target->retain();
  engine::Renderer* renderer = director->getRenderer();
  std::vector<unsigned char> source(static_cast<size_t>(kWidth) * kHeight * 4, 0x5a);
  std::vector<unsigned char> copy(source.size());
  bench::runBeside(
      state, "paint_over_memcpy",
      [&] {
        renderer->clear();
        target->begin();
        scene->visit(renderer, engine::AffineTransform::IDENTITY, 0);
        target->end();
        return renderer->getCommands().size() == kSprites;
      },
      [&] {
        std::memcpy(copy.data(), source.data(), source.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        return true;
      });
  state.SetItemsProcessed(state.iterations() * kSprites);
  target->release();
  texture->release();
  director->reset();
}
BENCHMARK(BM_PaintFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
