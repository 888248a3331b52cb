// Each gray variant shares its normal program's vertex shader and turns the
// fragment rule grey; the program without model-view pairs with the
// grayscale program instead.
#include "platform/engine/renderer/GLProgramCache.h"

#include "platform/engine/renderer/GLProgram.h"

namespace engine {

// The first call builds the cache and loads the standard programs.
GLProgramCache* GLProgramCache::getInstance() {
  static GLProgramCache* cache = new GLProgramCache;  // lives as long as the process
  return cache;
}

GLProgramCache::GLProgramCache() { loadDefaultGLPrograms(); }

GLProgramCache::~GLProgramCache() { clear(); }

// The map holds plain pointers, so emptying it alone would leak the cache's references; each is
// released first.
void GLProgramCache::clear() {
  for (auto& [name, program] : m_programs) program->release();
  m_programs.clear();
}

// The pointer is lent without an added reference. A caller that keeps it past a removal,
// replacement or reload must retain it.
GLProgram* GLProgramCache::getGLProgram(const std::string& name) const {
  auto it = m_programs.find(name);
  return it == m_programs.end() ? nullptr : it->second;
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& name) {
  if (!program) return;
  // Retained before the old entry is released, so adding the same program again under its name
  // cannot destroy it on the way: the cache's one reference becomes two, then one again.
  program->retain();
  // try_emplace leaves an existing entry untouched and reports it through `added`; the old program
  // is then released and swapped out.
  auto [it, added] = m_programs.try_emplace(name, program);
  if (!added) {
    it->second->release();
    it->second = program;
  }
}

void GLProgramCache::removeGLProgram(const std::string& name) {
  auto it = m_programs.find(name);
  if (it == m_programs.end()) return;
  // Released while the iterator is still valid; erase invalidates it.
  it->second->release();
  m_programs.erase(it);
}

// Programs added by callers go too, and the standard ones are built anew, so a later lookup
// returns a different object from one fetched before the reload.
void GLProgramCache::reloadDefaultGLPrograms() {
  clear();
  loadDefaultGLPrograms();
}

// Made without the autorelease pool: the cache may first be asked for in
// the middle of a frame.
void GLProgramCache::addStandard(const char* name, const char* vertexSource,
                                 const std::string& fragmentSource) {
  // The new program starts with one reference, addGLProgram takes a second, and the release below
  // gives up the first, leaving the cache as sole owner.
  auto* program = new GLProgram;
  program->init(vertexSource, fragmentSource);
  addGLProgram(program, name);
  program->release();
}

void GLProgramCache::loadDefaultGLPrograms() {
  namespace s = shaders;
  using P = GLProgram;
  addStandard(P::POSITION_TEXTURE_COLOR, s::POSITION_TEXTURE_COLOR_VERT,
              s::POSITION_TEXTURE_COLOR_FRAG);
  addStandard(P::POSITION_TEXTURE_COLOR_NO_MVP, s::POSITION_TEXTURE_COLOR_NO_MVP_VERT,
              s::POSITION_TEXTURE_COLOR_FRAG);
  addStandard(P::POSITION_TEXTURE_ALPHA_TEST, s::POSITION_TEXTURE_COLOR_VERT,
              s::POSITION_TEXTURE_ALPHA_TEST_FRAG);
  // The two alpha-test programs share a fragment rule and differ only in the vertex shader, like
  // the two texture-colour programs above.
  addStandard(P::POSITION_TEXTURE_ALPHA_TEST_NO_MV, s::POSITION_TEXTURE_COLOR_NO_MVP_VERT,
              s::POSITION_TEXTURE_ALPHA_TEST_FRAG);
  addStandard(P::POSITION_COLOR, s::POSITION_COLOR_VERT, s::POSITION_COLOR_FRAG);
  addStandard(P::POSITION_COLOR_POINT_SIZE, s::POSITION_COLOR_POINT_SIZE_VERT,
              s::POSITION_COLOR_FRAG);
  addStandard(P::POSITION_COLOR_NO_MVP, s::POSITION_COLOR_NO_MVP_VERT, s::POSITION_COLOR_FRAG);
  addStandard(P::POSITION_TEXTURE, s::POSITION_TEXTURE_VERT, s::POSITION_TEXTURE_FRAG);
  addStandard(P::POSITION_TEXTURE_U_COLOR, s::POSITION_TEXTURE_VERT,
              s::POSITION_TEXTURE_U_COLOR_FRAG);
  addStandard(P::POSITION_LENGTH_TEXTURE_COLOR, s::POSITION_COLOR_LENGTH_TEXTURE_VERT,
              s::POSITION_COLOR_LENGTH_TEXTURE_FRAG);
  // The four label programs share one vertex shader and are told apart by their fragments; of
  // these, only the normal and outline ones get a gray variant below.
  addStandard(P::LABEL_NORMAL, s::LABEL_VERT, s::LABEL_NORMAL_FRAG);
  addStandard(P::LABEL_OUTLINE, s::LABEL_VERT, s::LABEL_OUTLINE_FRAG);
  addStandard(P::LABEL_DISTANCE_FIELD_NORMAL, s::LABEL_VERT, s::LABEL_DISTANCE_FIELD_FRAG);
  addStandard(P::LABEL_DISTANCE_FIELD_GLOW, s::LABEL_VERT, s::LABEL_DISTANCE_FIELD_GLOW_FRAG);
  addStandard(P::GRAYSCALE, s::POSITION_TEXTURE_COLOR_NO_MVP_VERT, s::GRAYSCALE_FRAG);

  // grayOf appends to the normal rule, so "fragment: colour" becomes "fragment: colour, in grey"
  // and the variant's source text differs from its normal program's.
  addStandard(P::LABEL_NORMAL_GRAY, s::LABEL_VERT, s::grayOf(s::LABEL_NORMAL_FRAG));
  addStandard(P::LABEL_OUTLINE_GRAY, s::LABEL_VERT, s::grayOf(s::LABEL_OUTLINE_FRAG));
  addStandard(P::POSITION_COLOR_GRAY, s::POSITION_COLOR_VERT, s::grayOf(s::POSITION_COLOR_FRAG));
  // Has the same grey fragment text as POSITION_COLOR_GRAY, since both normal programs use one
  // colour rule; the vertex source distinguishes them.
  addStandard(P::POSITION_COLOR_POINT_SIZE_GRAY, s::POSITION_COLOR_POINT_SIZE_VERT,
              s::grayOf(s::POSITION_COLOR_FRAG));
  addStandard(P::POSITION_LENGTH_TEXTURE_COLOR_GRAY, s::POSITION_COLOR_LENGTH_TEXTURE_VERT,
              s::grayOf(s::POSITION_COLOR_LENGTH_TEXTURE_FRAG));
  addStandard(P::POSITION_TEXTURE_GRAY, s::POSITION_TEXTURE_VERT,
              s::grayOf(s::POSITION_TEXTURE_FRAG));
  addStandard(P::POSITION_TEXTURE_COLOR_GRAY, s::POSITION_TEXTURE_COLOR_VERT,
              s::grayOf(s::POSITION_TEXTURE_COLOR_FRAG));
}

}  // namespace engine
