// A cell of a table view: a plain node that knows the index it shows, or
// INVALID_INDEX while it waits in the table's free set.
#pragma once

#include <sys/types.h>

#include "platform/engine/nodes/Node.h"

namespace engine {
namespace extension {

class TableViewCell : public Node {
 public:
  static constexpr ssize_t INVALID_INDEX = -1;

  static TableViewCell* create();

  ssize_t getIdx() const { return m_idx; }
  void setIdx(ssize_t idx) { m_idx = idx; }
  // Back to no index, as when the cell is freed.
  void reset() { m_idx = INVALID_INDEX; }

 private:
  ssize_t m_idx = INVALID_INDEX;
};

}  // namespace extension
}  // namespace engine
