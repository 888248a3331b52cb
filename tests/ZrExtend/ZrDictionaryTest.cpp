// Plist text in memory as legacy containers: value kinds, key lookups, and
// who holds which reference.
#include <gtest/gtest.h>

#include "ZrExtend/ZrDictionary.h"
#include "platform/engine/base/AutoreleasePool.h"
#include "platform/engine/base/RefArray.h"

namespace {

// Holds each kind of value the tests look at: integer, boolean, real, string, a dictionary inside
// a dictionary, and an array that mixes text with a dictionary and another array.
const char* kPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>count</key><integer>5</integer>
  <key>hidden</key><true/>
  <key>scale</key><real>1.5</real>
  <key>name</key><string>Bichon</string>
  <key>MiniMapData</key><dict>
    <key>size</key><string>{200,150}</string>
    <key>inner</key><dict><key>deep</key><integer>-3</integer></dict>
  </dict>
  <key>list</key><array>
    <string>a</string><integer>2</integer><dict><key>k</key><false/></dict>
    <array><string>nested</string></array>
  </array>
</dict></plist>)";

// Gives a marker for null or for an object of another kind, so a wrong value fails the comparison
// with a readable message instead of crashing the test.
std::string text(const engine::Ref* object) {
  auto* string = dynamic_cast<const engine::RefString*>(object);
  return string ? string->getString() : "<not a string>";
}

// Scalars of every kind in the plist come back as strings, so a caller converts them itself: the
// integer 5 is "5" and true is "true".
TEST(ZrDictionaryTest, EveryValueBecomesItsTextForm) {
  ZrDictionary* dict = ZrDictionary::createWithData(kPlist);
  const struct {
    const char* key;
    const char* expected;
  } cases[] = {{"count", "5"}, {"hidden", "true"}, {"scale", "1.5"}, {"name", "Bichon"}};
  for (const auto& c : cases) {
    ASSERT_NE(dict->valueForKeyEx(c.key), nullptr) << c.key;
    EXPECT_EQ(dict->valueForKeyEx(c.key)->getString(), c.expected) << c.key;
  }
  EXPECT_EQ(dict->valueForKeyEx("MiniMapData"), nullptr) << "a nested dictionary is no text";
  EXPECT_EQ(dict->valueForKeyEx("list"), nullptr) << "an array is no text";
  EXPECT_EQ(dict->valueForKeyEx("missing"), nullptr);
  // Counts top-level keys only: four scalars, one dictionary and one array. What lies inside those
  // two is not added.
  EXPECT_EQ(dict->count(), 6u);
  dict->release();
}

// Nested dictionaries have the same class as the top one, so valueForKeyEx works at every depth,
// and array elements keep the order of the text.
TEST(ZrDictionaryTest, NestedContainersKeepTheirKindsAndOrder) {
  ZrDictionary* dict = ZrDictionary::createWithData(kPlist);
  auto* mini = dynamic_cast<ZrDictionary*>(dict->objectForKey("MiniMapData"));
  ASSERT_NE(mini, nullptr);
  ASSERT_NE(mini->valueForKeyEx("size"), nullptr);
  EXPECT_EQ(mini->valueForKeyEx("size")->getString(), "{200,150}");
  auto* inner = dynamic_cast<ZrDictionary*>(mini->objectForKey("inner"));
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(text(inner->valueForKeyEx("deep")), "-3");

  auto* list = dynamic_cast<engine::RefArray*>(dict->objectForKey("list"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 4u);
  EXPECT_EQ(text(list->getObjectAtIndex(0)), "a");
  EXPECT_EQ(text(list->getObjectAtIndex(1)), "2");
  auto* element = dynamic_cast<ZrDictionary*>(list->getObjectAtIndex(2));
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(text(element->valueForKeyEx("k")), "false");
  auto* sub = dynamic_cast<engine::RefArray*>(list->getObjectAtIndex(3));
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(text(sub->getObjectAtIndex(0)), "nested");
  dict->release();
}

// The caller holds the only reference to the top; each container holds the
// only reference to its values, so releasing the top frees the tree.
TEST(ZrDictionaryTest, ReferenceCounts) {
  // The pool may already hold objects from elsewhere, so the check compares its size before and
  // after and does not expect 0.
  const size_t pooled = engine::AutoreleasePool::getInstance()->size();
  ZrDictionary* dict = ZrDictionary::createWithData(kPlist);
  EXPECT_EQ(dict->getReferenceCount(), 1u);
  EXPECT_EQ(engine::AutoreleasePool::getInstance()->size(), pooled) << "nothing autoreleased";

  auto* mini = dynamic_cast<ZrDictionary*>(dict->objectForKey("MiniMapData"));
  auto* list = dynamic_cast<engine::RefArray*>(dict->objectForKey("list"));
  ASSERT_TRUE(mini && list);
  // A count of 1 after the lookup shows that lookups add no reference: the pointer is borrowed and
  // lasts only as long as the container holds the value, unless the caller retains it.
  EXPECT_EQ(dict->valueForKeyEx("count")->getReferenceCount(), 1u);
  EXPECT_EQ(mini->getReferenceCount(), 1u);
  EXPECT_EQ(mini->objectForKey("inner")->getReferenceCount(), 1u);
  EXPECT_EQ(list->getReferenceCount(), 1u);
  for (engine::Ref* element : list->objects()) EXPECT_EQ(element->getReferenceCount(), 1u);

  // Raises the count to 2, one for the parent and one for the test. Releasing the parent takes it
  // back to 1, and without this retain the nested dictionary would be freed along with the parent.
  mini->retain();
  dict->release();
  EXPECT_EQ(mini->getReferenceCount(), 1u) << "the parent gave its reference back";
  EXPECT_EQ(text(mini->valueForKeyEx("size")), "{200,150}") << "children live with their holder";
  // Gives back the last reference, which frees the nested dictionary with its children.
  mini->release();
}

// Failure never gives a null pointer: each input yields a dictionary with a count of 1, so a
// caller releases it the same way in every case.
TEST(ZrDictionaryTest, EmptyOrBrokenTextGivesAnEmptyDictionaryToRelease) {
  // The flag says whether the text is a valid plist. The last entry is valid but has no keys, so
  // its count of 0 looks just like a failure.
  const std::pair<const char*, bool> inputs[] = {{"", false},
                                                 {"not a plist", false},
                                                 {"<plist><dict><key>a</key>", false},
                                                 {nullptr, false},
                                                 {"<plist version=\"1.0\"><dict/></plist>", true}};
  for (const auto& [input, isPlist] : inputs) {
    ZrDictionary* dict = ZrDictionary::createWithData(input);
    ASSERT_NE(dict, nullptr);
    // The fallback word keeps a null pointer from being streamed into the message.
    EXPECT_EQ(dict->count(), 0u) << (input ? input : "null");
    EXPECT_EQ(dict->getReferenceCount(), 1u);
    dict->release();
    // Starts as the opposite of the expected answer, so a call that leaves the flag unwritten
    // fails in either direction.
    bool parsed = !isPlist;
    dict = ZrDictionary::createWithData(input, parsed);
    EXPECT_EQ(parsed, isPlist) << "an empty plist tells from a broken one";
    dict->release();
  }
}

// Integer keys are the container's own key space: a plist's key "7" is a
// text key and is not found as 7.
TEST(ZrDictionaryTest, IntegerKeysAreTheirOwnKeySpace) {
  ZrDictionary* dict = ZrDictionary::createWithData(
      "<plist version=\"1.0\"><dict><key>7</key><string>text key</string></dict></plist>");
  EXPECT_EQ(dict->valueForKeyEx(7), nullptr);
  EXPECT_EQ(text(dict->valueForKeyEx("7")), "text key");
  // Created into the autorelease pool, unlike the dictionary, which is the caller's to release.
  engine::RefString* value = engine::RefString::create("int key");
  dict->setObject(value, 7);
  // Compares pointers: the container hands back the very object that was stored, not a copy.
  EXPECT_EQ(dict->valueForKeyEx(7), value);
  engine::RefArray* array = engine::RefArray::create();
  dict->setObject(array, 8);
  EXPECT_EQ(dict->valueForKeyEx(8), nullptr) << "an array is no text under an integer key too";
  dict->release();
  // Drops the pool's references to the string and the array, so neither is left over for a later
  // test.
  engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace
