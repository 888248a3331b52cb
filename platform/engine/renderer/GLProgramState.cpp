// The cache holds one reference on each state and on the program of its
// key; entries leave when their texture dies or the cache is emptied.
#include "platform/engine/renderer/GLProgramState.h"

#include <vector>

#include "platform/engine/renderer/GLProgram.h"
#include "platform/engine/renderer/GLProgramCache.h"

namespace engine {

// Pairs a program with the float uniforms recorded for a draw, and shares such pairs through one
// process-wide cache. A lookup by name finds the program first, then takes the same path as a
// lookup by program, ending in the cache under its mutex. A state retains the program it draws
// with, while its cache entry retains the program of the key, so the two can differ after a swap.
GLProgramState* GLProgramState::create(GLProgram* program) {
  return engine::create<GLProgramState>(program);
}

GLProgramState* GLProgramState::getOrCreateWithGLProgram(GLProgram* program,
                                                         const Texture2D* texture) {
  if (!program) return nullptr;
  return GLProgramStateCache::getInstance()->getGLProgramState(program, texture);
}

GLProgramState* GLProgramState::getOrCreateWithGLProgramName(const std::string& name,
                                                             const Texture2D* texture) {
  // A null from the name lookup comes back as null through the check in getOrCreateWithGLProgram.
  return getOrCreateWithGLProgram(GLProgramCache::getInstance()->getGLProgram(name), texture);
}

GLProgramState::~GLProgramState() { safeRelease(m_program); }

bool GLProgramState::init(GLProgram* program) {
  if (!program) return false;
  setGLProgram(program);
  return true;
}

void GLProgramState::setGLProgram(GLProgram* program) {
  if (!program || program == m_program) return;
  // Retained before the old program is released, so the new one is held whatever that release sets
  // off.
  program->retain();
  safeRelease(m_program);
  m_program = program;
}

void GLProgramState::setUniformFloat(const std::string& name, float value) {
  m_uniforms[name] = value;
}

bool GLProgramState::getUniformFloat(const std::string& name, float* value) const {
  auto it = m_uniforms.find(name);
  if (it == m_uniforms.end()) return false;
  if (value) *value = it->second;
  return true;
}

GLProgramStateCache* GLProgramStateCache::getInstance() {
  static GLProgramStateCache* cache = new GLProgramStateCache;  // lives as long as the process
  return cache;
}

GLProgramState* GLProgramStateCache::getGLProgramState(GLProgram* program,
                                                       const Texture2D* texture) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // operator[] adds an empty entry for a new pair, so a null state marks one still to be filled.
  Entry& entry = m_states[Key(program, texture)];
  if (!entry.state) {
    entry.state = new GLProgramState;
    entry.state->init(program);
    entry.program = program;
    // The entry's own reference, apart from the one init takes: after a swap the state has let go
    // of this program, yet the key still points to it.
    program->retain();
  }
  return entry.state;
}

GLProgramState* GLProgramStateCache::findGLProgramState(GLProgram* program,
                                                        const Texture2D* texture) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_states.find(Key(program, texture));
  return it == m_states.end() ? nullptr : it->second.state;
}

// Keys stay as they are, so a later call with the same keyProgram finds these states again;
// passing it as both arguments undoes a swap.
void GLProgramStateCache::setGLProgramOfStates(const GLProgram* keyProgram, GLProgram* program) {
  if (!program) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  for (auto& [key, entry] : m_states)
    if (key.first == keyProgram) entry.state->setGLProgram(program);
}

// References are given back outside the lock.
void GLProgramStateCache::removeTexture(const Texture2D* texture) {
  // Null is the key of the shared states, which must not leave with a texture.
  if (!texture) return;
  std::vector<Entry> removed;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_states.begin(); it != m_states.end();) {
      if (it->first.second == texture) {
        removed.push_back(it->second);
        it = m_states.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (Entry& e : removed) {
    e.state->release();
    e.program->release();
  }
}

void GLProgramStateCache::removeAllGLProgramStates() {
  std::map<Key, Entry> removed;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    removed.swap(m_states);
  }
  for (auto& [key, e] : removed) {
    e.state->release();
    e.program->release();
  }
}

}  // namespace engine
