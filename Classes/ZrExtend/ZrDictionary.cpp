// Conversion from the engine's value map, entry by entry in the map's order;
// every object is made with its one reference, handed to its container, and
// that reference dropped, so the container ends up the only owner.
#include "ZrExtend/ZrDictionary.h"

#include <cstring>
#include <new>

#include "platform/engine/FileUtils.h"
#include "platform/engine/base/RefArray.h"

namespace {

engine::Ref* convert(const engine::Value& value);

ZrDictionary* convertMap(const engine::ValueMap& map) {
  auto* dictionary = new ZrDictionary();
  for (const auto& [key, value] : map) {
    engine::Ref* object = convert(value);
    dictionary->setObject(object, key);
    object->release();
  }
  return dictionary;
}

engine::RefArray* convertVector(const engine::ValueVector& vector) {
  auto* array = new engine::RefArray();
  for (const auto& value : vector) {
    engine::Ref* object = convert(value);
    array->addObject(object);
    object->release();
  }
  return array;
}

engine::Ref* convert(const engine::Value& value) {
  switch (value.getType()) {
    case engine::Value::Type::MAP:
      return convertMap(value.asValueMap());
    case engine::Value::Type::VECTOR:
      return convertVector(value.asValueVector());
    default: {
      auto* text = new engine::RefString();
      text->init(value.asString());
      return text;
    }
  }
}

}  // namespace

ZrDictionary* ZrDictionary::createWithData(const char* text) {
  bool parsed = false;
  return createWithData(text, parsed);
}

ZrDictionary* ZrDictionary::createWithData(const char* text, bool& parsed) {
  parsed = false;
  if (!text) return new ZrDictionary();
  engine::ValueMap map =
      engine::FileUtils::getInstance()->getValueMapFromData(text, std::strlen(text), &parsed);
  return convertMap(map);
}

engine::RefString* ZrDictionary::valueForKeyEx(const std::string& key) const {
  return dynamic_cast<engine::RefString*>(objectForKey(key));
}

engine::RefString* ZrDictionary::valueForKeyEx(int key) const {
  return dynamic_cast<engine::RefString*>(objectForKey(key));
}
