#include "platform/engine/extensions/TableViewCell.h"

namespace engine {
namespace extension {

TableViewCell* TableViewCell::create() { return engine::create<TableViewCell>(); }

}  // namespace extension
}  // namespace engine
