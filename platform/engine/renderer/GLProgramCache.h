// The program cache: the standard programs and the system's gray variants
// under their names (GLProgram's constants), and any program a caller adds.
// Main thread only.
#pragma once

#include <map>
#include <string>

namespace engine {

class GLProgram;

class GLProgramCache {
 public:
  static GLProgramCache* getInstance();

  // Null when no program has the name.
  GLProgram* getGLProgram(const std::string& name) const;
  // The cache holds one reference; a program already under the name is
  // replaced.
  void addGLProgram(GLProgram* program, const std::string& name);
  // Drops the cache's reference; nothing happens for an unknown name.
  void removeGLProgram(const std::string& name);
  // Back to the standard programs alone.
  void reloadDefaultGLPrograms();

  GLProgramCache(const GLProgramCache&) = delete;
  GLProgramCache& operator=(const GLProgramCache&) = delete;

 private:
  GLProgramCache();
  ~GLProgramCache();
  void clear();
  void loadDefaultGLPrograms();
  void addStandard(const char* name, const char* vertexSource, const std::string& fragmentSource);

  std::map<std::string, GLProgram*> m_programs;
};

}  // namespace engine
