// A property list held in memory, as a tree of the engine's legacy
// containers: nested dictionaries are ZrDictionary objects, arrays are
// RefArray objects and every other value (number, flag, text) is a RefString
// of its text form, so code written against the containers reads data that
// never was a file. Each container holds the only reference to its values.
#pragma once

#include <string>

#include "platform/engine/base/RefDictionary.h"
#include "platform/engine/base/RefString.h"

class ZrDictionary : public engine::RefDictionary {
 public:
  // Parses zero-terminated plist text. Not autoreleased (loader threads use
  // it, away from the main thread's pool): the caller owns the one reference
  // and releases it. Null or unparsable text gives an empty dictionary.
  static ZrDictionary* createWithData(const char* text);
  // The same; `parsed` tells whether the text was a plist dictionary.
  static ZrDictionary* createWithData(const char* text, bool& parsed);

  // The value under the key when it is a text; none for a missing key or a
  // nested dictionary or array. Integer keys are the container's own key
  // space, apart from the text keys a plist fills.
  engine::RefString* valueForKeyEx(const std::string& key) const;
  engine::RefString* valueForKeyEx(int key) const;
};
