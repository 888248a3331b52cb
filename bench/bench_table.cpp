// A script window's table view of 10,000 cells with 8 in view, scrolled
// from its top to its bottom by an animated offset through the engine's
// frames (one cell height a frame), against the same frames with the cells
// in view built fresh for each offset (a new cell for every visible index,
// made and filled as the table makes a new one) in the same run. Once with
// an empty fill name and once with a Lua fill. The iteration's time is the
// table's scroll; items are the cells the table filled, so items_per_second
// is its cells per second, and fresh_cells_per_second the baseline's. The
// counter recycled_over_fresh is the table's time over the baseline's.
#include <benchmark/benchmark.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "Beside.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZrTableView.h"
#include "platform/engine/Engine.h"
#include "support/TestDirector.h"

namespace {

constexpr ssize_t kCells = 10000;
constexpr float kCellHeight = 60;
constexpr float kViewHeight = 8 * kCellHeight;
constexpr float kDt = 1.0f / 60;

using clock_type = std::chrono::steady_clock;

// The frames of one scroll from the top to the bottom, a cell height each.
int framesEndToEnd() {
  return static_cast<int>((kCells * kCellHeight - kViewHeight) / kCellHeight);
}

// The baseline: the cells in view at each frame's offset, all made anew.
class FreshCells {
 public:
  FreshCells(engine::Node* parent, const std::string& fill) : m_fill(fill) {
    m_container = engine::Node::create();
    m_container->retain();
    parent->addChild(m_container);
  }
  ~FreshCells() {
    m_container->removeFromParent();
    m_container->release();
  }

  // Cells built over the whole scroll.
  long scroll() {
    long built = 0;
    const float content = kCells * kCellHeight;
    for (int frame = 0; frame <= framesEndToEnd(); ++frame) {
      m_container->removeAllChildren();
      const float fromTop = frame * kCellHeight;  // the view's top below the list's
      const auto first = static_cast<ssize_t>(std::floor(fromTop / kCellHeight));
      const ssize_t last = std::min(
          kCells - 1, static_cast<ssize_t>(std::ceil((fromTop + kViewHeight) / kCellHeight)) - 1);
      for (ssize_t idx = first; idx <= last; ++idx) {
        auto* cell = engine::extension::TableViewCell::create();
        cell->setTag(m_made++);
        cell->SetNodeType(NT_TableViewCell);
        engine::LuaObjcet::insert(cell);
        if (!m_fill.empty())
          scriptHost().CallFunc(m_fill, cell, cell->getTag(), static_cast<int>(idx));
        cell->setIdx(idx);
        cell->setPosition(0, content - (idx + 1) * kCellHeight);
        m_container->addChild(cell);
        ++built;
      }
      engine::Director::getInstance()->tick(kDt);
    }
    m_container->removeAllChildren();
    return built;
  }

 private:
  engine::Node* m_container = nullptr;
  std::string m_fill;
  int m_made = 0;
};

void BM_TableScroll(benchmark::State& state, const std::string& fill) {
  engine::Scene* scene = startTestDirector();
  CppLua::getInstance();
  lua_State* L = LuaControl::GetInstance()->GetLuaState();
  luaL_dostring(L, "filled = 0 function Fill(cell, tag, index) filled = filled + 1 end");
  engine::Director* director = engine::Director::getInstance();

  ZrTableView* table = ZrTableView::create(engine::Size(200, kViewHeight));
  table->setItemSize(engine::Size(200, kCellHeight));
  table->setItemNumber(kCells);
  table->setItemCallBack(fill);
  scene->addChild(table);
  table->updateView();
  FreshCells fresh(scene, fill);

  long filled = 0, built = 0;
  clock_type::duration scrolling{}, building{};
  const float top = table->minContainerOffset().y;
  for (auto _ : state) {
    table->setVisible(true);
    table->setContentOffset(engine::Vec2(0, top));
    director->tick(kDt);
    const auto start = clock_type::now();
    table->setContentOffsetInDuration(engine::Vec2::ZERO, framesEndToEnd() * kDt);
    for (int frame = 0; frame <= framesEndToEnd(); ++frame) director->tick(kDt);
    const auto middle = clock_type::now();
    table->setVisible(false);
    built += fresh.scroll();
    const auto end = clock_type::now();
    if (table->getContentOffset() != engine::Vec2::ZERO || table->getCellNum() > 10) {
      state.SkipWithError("the table did not scroll end to end on its recycled cells");
      break;
    }
    // Scrolling one way, every index below the first screen comes into view
    // once.
    filled += kCells - 8;
    scrolling += middle - start;
    building += end - middle;
    state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
  }
  const double scrollSeconds = std::chrono::duration<double>(scrolling).count();
  const double buildSeconds = std::chrono::duration<double>(building).count();
  state.SetItemsProcessed(filled);
  if (buildSeconds > 0)
    state.counters["fresh_cells_per_second"] = static_cast<double>(built) / buildSeconds;
  bench::reportBeside(state, "recycled_over_fresh", scrollSeconds, buildSeconds);
  table->removeFromParent();
  director->reset();
  CppLua::destroyInstance();
}

BENCHMARK_CAPTURE(BM_TableScroll, empty_fill, std::string())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TableScroll, lua_fill, std::string("Fill"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
