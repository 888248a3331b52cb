// Programs are recorded values: a program is valid when it has both
// sources.
#include "platform/engine/renderer/GLProgram.h"

namespace engine {

GLProgram* GLProgram::createWithByteArrays(const std::string& vertexSource,
                                           const std::string& fragmentSource) {
  return engine::create<GLProgram>(vertexSource, fragmentSource);
}

bool GLProgram::init(const std::string& vertexSource, const std::string& fragmentSource) {
  if (vertexSource.empty() || fragmentSource.empty()) return false;
  m_vertexSource = vertexSource;
  m_fragmentSource = fragmentSource;
  return true;
}

std::string shaders::grayOf(const char* fragmentSource) {
  return std::string(fragmentSource) + ", in grey";
}

}  // namespace engine
