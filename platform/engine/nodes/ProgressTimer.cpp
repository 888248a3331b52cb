// The percentage is clamped when set.
#include "platform/engine/nodes/ProgressTimer.h"

#include <algorithm>

namespace engine {

ProgressTimer* ProgressTimer::create() { return engine::create<ProgressTimer>(); }

void ProgressTimer::setPercentage(float percentage) {
  m_percentage = std::clamp(percentage, 0.0f, 100.0f);
}

}  // namespace engine
