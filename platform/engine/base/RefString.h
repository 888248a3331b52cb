// A text as a reference-counted object, for the legacy containers.
#pragma once

#include <string>

#include "platform/engine/base/Ref.h"

namespace engine {

class RefString : public Ref {
 public:
  static RefString* create(const std::string& text);

  bool init(const std::string& text);
  const std::string& getString() const { return m_text; }
  const char* getCString() const { return m_text.c_str(); }
  int intValue() const;
  double doubleValue() const;
  bool boolValue() const;

 private:
  std::string m_text;
};

}  // namespace engine
