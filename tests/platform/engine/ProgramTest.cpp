// Programs and program states: the standard programs and the gray variants
// by name, a state per program and texture, and the program swap inside a
// cached state that gray mode relies on (seen by draws at once, not
// inherited by states made later).
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "support/TextureMaker.h"

using namespace engine;

namespace {

using Programs = EngineTest;

// Follows a program from its name in the program cache, through the states made for it and a
// texture, to the command a draw leaves in the renderer. Most checks compare pointers, since
// sharing or replacing an object is what matters, and reference counts show when a cache lets go.
// States are looked up by the program they were made for, not by the one they hold at the moment,
// which is why a swapped state can still be found and swapped back. A name that is not in the
// cache gives null from this helper, and the tests use that to see that a program is absent.
GLProgram* program(const char* name) { return GLProgramCache::getInstance()->getGLProgram(name); }

TEST_F(Programs, TheStandardProgramsAndTheGrayVariantsAreThereByName) {
  const char* names[] = {
      GLProgram::POSITION_TEXTURE_COLOR,
      GLProgram::POSITION_TEXTURE_COLOR_NO_MVP,
      GLProgram::POSITION_TEXTURE_ALPHA_TEST,
      GLProgram::POSITION_TEXTURE_ALPHA_TEST_NO_MV,
      GLProgram::POSITION_COLOR,
      GLProgram::POSITION_COLOR_POINT_SIZE,
      GLProgram::POSITION_COLOR_NO_MVP,
      GLProgram::POSITION_TEXTURE,
      GLProgram::POSITION_TEXTURE_U_COLOR,
      GLProgram::POSITION_LENGTH_TEXTURE_COLOR,
      GLProgram::LABEL_NORMAL,
      GLProgram::LABEL_OUTLINE,
      GLProgram::LABEL_DISTANCE_FIELD_NORMAL,
      GLProgram::LABEL_DISTANCE_FIELD_GLOW,
      GLProgram::GRAYSCALE,
      GLProgram::LABEL_NORMAL_GRAY,
      GLProgram::LABEL_OUTLINE_GRAY,
      GLProgram::POSITION_COLOR_GRAY,
      GLProgram::POSITION_COLOR_POINT_SIZE_GRAY,
      GLProgram::POSITION_LENGTH_TEXTURE_COLOR_GRAY,
      GLProgram::POSITION_TEXTURE_GRAY,
      GLProgram::POSITION_TEXTURE_COLOR_GRAY,
  };
  for (const char* name : names) {
    GLProgram* p = program(name);
    ASSERT_NE(p, nullptr) << name;
    // Every pair is compared, so two names that lead to the same program fail with both names in
    // the message. The assertion above stops the test at a missing program before null pointers
    // are compared.
    for (const char* other : names) {
      if (other != name) {
        EXPECT_NE(p, program(other)) << name << " and " << other;
      }
    }
  }
  // AnAddedProgramIsFoundAndReplacesAnOlderOneOfTheName registers a program under this name, so it
  // must not be among the standard ones.
  EXPECT_EQ(program("PositionColorAlphaTest"), nullptr);
}

TEST_F(Programs, AGrayVariantKeepsItsNormalVertexShaderAndTurnsTheFragmentGrey) {
  GLProgram* normal = program(GLProgram::POSITION_TEXTURE_COLOR);
  GLProgram* gray = program(GLProgram::POSITION_TEXTURE_COLOR_GRAY);
  EXPECT_EQ(gray->getVertexSource(), normal->getVertexSource());
  EXPECT_NE(gray->getFragmentSource(), normal->getFragmentSource());
}

TEST_F(Programs, AnAddedProgramIsFoundAndReplacesAnOlderOneOfTheName) {
  GLProgram* first = GLProgram::createWithByteArrays(shaders::POSITION_COLOR_LENGTH_TEXTURE_VERT,
                                                     "fragment: alpha test");
  GLProgram* second = GLProgram::createWithByteArrays(shaders::POSITION_COLOR_LENGTH_TEXTURE_VERT,
                                                      "fragment: alpha test 2");
  GLProgramCache::getInstance()->addGLProgram(first, "PositionColorAlphaTest");
  EXPECT_EQ(program("PositionColorAlphaTest"), first);
  // One reference is from the creation, still pending because no tick runs in this test, and one
  // is the cache's. Replacing the entry gives up the cache's reference and the count falls to 1.
  EXPECT_EQ(first->getReferenceCount(), 2u);
  GLProgramCache::getInstance()->addGLProgram(second, "PositionColorAlphaTest");
  EXPECT_EQ(program("PositionColorAlphaTest"), second);
  EXPECT_EQ(first->getReferenceCount(), 1u);
  // An empty vertex source is refused with null.
  EXPECT_EQ(GLProgram::createWithByteArrays("", "fragment"), nullptr);
}

TEST_F(Programs, OneCachedStatePerProgramAndTexture) {
  Texture2D* a = makeTexture(4, 4);
  Texture2D* b = makeTexture(4, 4);
  GLProgram* p = program(GLProgram::POSITION_TEXTURE_COLOR);
  // Without a texture the lookup leads to one state shared by all callers that name none; with a
  // texture it leads to a separate state for that pair.
  GLProgramState* shared = GLProgramState::getOrCreateWithGLProgram(p);
  GLProgramState* ofA = GLProgramState::getOrCreateWithGLProgram(p, a);
  EXPECT_EQ(GLProgramState::getOrCreateWithGLProgramName(GLProgram::POSITION_TEXTURE_COLOR),
            shared);
  EXPECT_EQ(GLProgramState::getOrCreateWithGLProgramName(GLProgram::POSITION_TEXTURE_COLOR, a),
            ofA);
  EXPECT_NE(ofA, shared);
  EXPECT_NE(GLProgramState::getOrCreateWithGLProgram(p, b), ofA);
  // create() always gives a state of its own and leaves the cached one alone, so changes to it do
  // not reach other users of the program.
  EXPECT_NE(GLProgramState::create(p), shared);
  EXPECT_EQ(GLProgramState::getOrCreateWithGLProgramName("NoSuchProgram"), nullptr);
  a->release();
  b->release();
}

// Gray mode swaps the program inside the normal program's cached state:
// whatever draws with that state turns grey in the same frame; a state made
// afterwards starts from the normal program.
TEST_F(Programs, ASwappedStateChangesItsDrawsAtOnceAndLaterStatesKeepTheirProgram) {
  GLProgram* normal = program(GLProgram::POSITION_LENGTH_TEXTURE_COLOR);
  GLProgram* gray = program(GLProgram::POSITION_LENGTH_TEXTURE_COLOR_GRAY);
  DrawNode* shapes = DrawNode::create();
  shapes->drawDot(Vec2(10, 10), 5, Color4F(1, 0, 0, 1));
  scene()->addChild(shapes);
  tick(0);
  // The dot has to be the only command, because the checks below read the command at index 0.
  ASSERT_EQ(director()->getRenderer()->getCommands().size(), 1u);
  EXPECT_EQ(director()->getRenderer()->getCommands()[0].program, normal);

  // The shape is not touched again. It draws through the shared state object, so changing the
  // program inside that object is enough for the next frame.
  GLProgramState::getOrCreateWithGLProgram(normal)->setGLProgram(gray);
  tick(0);
  EXPECT_EQ(director()->getRenderer()->getCommands()[0].program, gray);

  Texture2D* texture = makeTexture(2, 2);
  // The new texture has no state yet, so one is made now, and it starts from the program asked for
  // even while the shared state holds the gray one.
  EXPECT_EQ(GLProgramState::getOrCreateWithGLProgram(normal, texture)->getGLProgram(), normal);
  // Asking with the normal program still finds the swapped state, because its key did not change
  // with the swap. Looking it up by the gray program would not lead back to it.
  GLProgramState::getOrCreateWithGLProgram(normal)->setGLProgram(normal);
  tick(0);
  EXPECT_EQ(director()->getRenderer()->getCommands()[0].program, normal);
  texture->release();
}

// The swap of every state made for one program: the shared state and each
// texture's, while states of other programs and states made afterwards keep
// their own.
TEST_F(Programs, EveryStateOfAProgramSwapsAtOnceAndLaterOnesStartFromTheirOwn) {
  GLProgramStateCache* cache = GLProgramStateCache::getInstance();
  GLProgram* normal = program(GLProgram::POSITION_TEXTURE_COLOR_NO_MVP);
  GLProgram* gray = program(GLProgram::GRAYSCALE);
  GLProgram* other = program(GLProgram::POSITION_TEXTURE_COLOR);
  Texture2D* a = makeTexture(2, 2);
  Texture2D* b = makeTexture(2, 2);
  GLProgramState* shared = GLProgramState::getOrCreateWithGLProgram(normal);
  GLProgramState* ofA = GLProgramState::getOrCreateWithGLProgram(normal, a);
  // Same texture but another program: this state shows that the swap selects by program and not by
  // texture.
  GLProgramState* otherOfA = GLProgramState::getOrCreateWithGLProgram(other, a);

  cache->setGLProgramOfStates(normal, gray);
  EXPECT_EQ(shared->getGLProgram(), gray);
  EXPECT_EQ(ofA->getGLProgram(), gray);
  EXPECT_EQ(otherOfA->getGLProgram(), other);
  // The state for b is first made here, after the swap, so it begins with the normal program. The
  // state for a is still found under its old key on the next line.
  EXPECT_EQ(GLProgramState::getOrCreateWithGLProgram(normal, b)->getGLProgram(), normal);
  EXPECT_EQ(GLProgramState::getOrCreateWithGLProgram(normal, a), ofA);

  // A null program leaves the states as they are, so ofA stays gray.
  cache->setGLProgramOfStates(normal, nullptr);
  EXPECT_EQ(ofA->getGLProgram(), gray);
  // Naming the normal program twice undoes the swap: the first argument picks the states by the
  // program they were made for, although they hold the gray one now.
  cache->setGLProgramOfStates(normal, normal);
  EXPECT_EQ(shared->getGLProgram(), normal);
  EXPECT_EQ(ofA->getGLProgram(), normal);
  a->release();
  b->release();
}

TEST_F(Programs, ARemovedProgramIsGoneUntilTheDefaultsAreReloaded) {
  GLProgramCache* cache = GLProgramCache::getInstance();
  GLProgram* gray = program(GLProgram::LABEL_NORMAL_GRAY);
  // Held by the test so that the count can be read after the removal, when 1 means that the cache
  // has given up its reference.
  gray->retain();
  cache->removeGLProgram(GLProgram::LABEL_NORMAL_GRAY);
  EXPECT_EQ(program(GLProgram::LABEL_NORMAL_GRAY), nullptr);
  EXPECT_EQ(gray->getReferenceCount(), 1u);
  // Removing an unknown name does nothing, and the reload then brings back the default that was
  // removed above.
  cache->removeGLProgram("NoSuchProgram");
  cache->reloadDefaultGLPrograms();
  EXPECT_NE(program(GLProgram::LABEL_NORMAL_GRAY), nullptr);
  gray->release();
}

TEST_F(Programs, UniformsAreRecordedPerState) {
  // A fresh state from create() is used because a cached one could already carry a value, and the
  // first read has to report that none is set.
  GLProgramState* state = GLProgramState::create(program(GLProgram::POSITION_TEXTURE_ALPHA_TEST));
  float value = -1;
  EXPECT_FALSE(state->getUniformFloat(GLProgram::UNIFORM_ALPHA_TEST_VALUE, &value));
  state->setUniformFloat(GLProgram::UNIFORM_ALPHA_TEST_VALUE, 0.5f);
  EXPECT_TRUE(state->getUniformFloat(GLProgram::UNIFORM_ALPHA_TEST_VALUE, &value));
  EXPECT_EQ(value, 0.5f);
}

// A state keyed by a texture leaves with it, so a texture made later at the
// same address cannot find a stale state.
TEST_F(Programs, ATextureTakesItsStatesWithIt) {
  GLProgramStateCache* cache = GLProgramStateCache::getInstance();
  Texture2D* texture = makeTexture(2, 2);
  GLProgram* p = program(GLProgram::GRAYSCALE);
  GLProgramState* state = GLProgramState::getOrCreateWithGLProgram(p, texture);
  // Cache and test hold one reference each, which makes 2. The test's own keeps the state readable
  // once the cache has dropped it.
  state->retain();
  EXPECT_EQ(cache->findGLProgramState(p, texture), state);
  EXPECT_EQ(state->getReferenceCount(), 2u);
  // This is the texture's last reference. Its death removes the states keyed by it, so the same
  // address finds nothing and the count goes from 2 to 1.
  texture->release();
  EXPECT_EQ(cache->findGLProgramState(p, texture), nullptr);
  EXPECT_EQ(state->getReferenceCount(), 1u);
  state->release();
}

}  // namespace
