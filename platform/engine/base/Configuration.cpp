// The one configuration of the process.
#include "platform/engine/base/Configuration.h"

namespace engine {

Configuration* Configuration::getInstance() {
  static Configuration instance;
  return &instance;
}

}  // namespace engine
