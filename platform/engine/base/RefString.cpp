// Number readings follow the C library: leading digits, 0 when there are none.
#include "platform/engine/base/RefString.h"

#include <cstdlib>

namespace engine {

RefString* RefString::create(const std::string& text) { return engine::create<RefString>(text); }

bool RefString::init(const std::string& text) {
  m_text = text;
  return true;
}

int RefString::intValue() const { return std::atoi(m_text.c_str()); }

double RefString::doubleValue() const { return std::atof(m_text.c_str()); }

bool RefString::boolValue() const {
  return !(m_text.empty() || m_text == "0" || m_text == "false");
}

}  // namespace engine
