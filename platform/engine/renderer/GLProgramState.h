// A program state: the program a draw uses and the uniform values set for
// it, recorded. The cache keeps one state per (program, texture); a state
// got without a texture is the program's own shared state. Swapping the
// program inside a cached state changes every draw that uses that state at
// once; states made later start from their own program (gray mode relies
// on both).
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/engine/base/Ref.h"

namespace engine {

class GLProgram;
class Texture2D;

class GLProgramState : public Ref {
 public:
  // A state of its own, not cached; null without a program.
  static GLProgramState* create(GLProgram* program);
  // The cached state of (program, texture), made on first request; the
  // cache holds it. Null without a program or for an unknown name.
  static GLProgramState* getOrCreateWithGLProgram(GLProgram* program,
                                                  const Texture2D* texture = nullptr);
  static GLProgramState* getOrCreateWithGLProgramName(const std::string& name,
                                                      const Texture2D* texture = nullptr);

  ~GLProgramState() override;
  bool init(GLProgram* program);

  GLProgram* getGLProgram() const { return m_program; }
  // Swaps the program; null is refused.
  void setGLProgram(GLProgram* program);

  void setUniformFloat(const std::string& name, float value);
  // Whether the uniform was set, and its value.
  bool getUniformFloat(const std::string& name, float* value) const;

 private:
  GLProgram* m_program = nullptr;
  std::map<std::string, float> m_uniforms;
};

// The states by (program, texture). A texture that dies takes its states
// out (textures may die on loader threads, hence the lock).
class GLProgramStateCache {
 public:
  static GLProgramStateCache* getInstance();

  GLProgramState* getGLProgramState(GLProgram* program, const Texture2D* texture);
  // Null when the pair has no state yet.
  GLProgramState* findGLProgramState(GLProgram* program, const Texture2D* texture) const;
  // Every state made for `keyProgram` (its shared one and those of each
  // texture) draws with `program` from now on; states made later still
  // start from `keyProgram`. Null is refused.
  void setGLProgramOfStates(const GLProgram* keyProgram, GLProgram* program);
  void removeTexture(const Texture2D* texture);
  void removeAllGLProgramStates();

  GLProgramStateCache(const GLProgramStateCache&) = delete;
  GLProgramStateCache& operator=(const GLProgramStateCache&) = delete;

 private:
  GLProgramStateCache() = default;

  using Key = std::pair<const GLProgram*, const Texture2D*>;
  struct Entry {
    GLProgram* program = nullptr;  // held: the key stays valid while the entry lives
    GLProgramState* state = nullptr;
  };
  mutable std::mutex m_mutex;
  std::map<Key, Entry> m_states;
};

}  // namespace engine
