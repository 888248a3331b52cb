// Reading walks the XML tree that tinyxml2 builds; writing goes through its
// printer, which escapes texts. Dates and data blocks are kept as their text.
#include "platform/engine/Plist.h"

#include <tinyxml2.h>

#include <charconv>
#include <cstring>

namespace engine {
namespace {

using tinyxml2::XMLElement;

// Declared ahead because read_dict and read_array call it and it calls them, once for each level
// of nesting.
Value read_value(const XMLElement* e);

// GetText gives null for an element without text, such as <string/>. The callers build a
// std::string or call strlen, and neither may be given null.
const char* text_of(const XMLElement* e) {
  const char* t = e->GetText();
  return t ? t : "";
}

// Walks the children as key and value pairs. A key that occurs twice keeps its last value, since
// map[key] is assigned again.
ValueMap read_dict(const XMLElement* dict) {
  ValueMap map;
  const XMLElement* e = dict->FirstChildElement();
  while (e) {
    // An element standing where a key is expected is skipped alone, and the search for a key goes
    // on with the next one.
    if (std::strcmp(e->Name(), "key") != 0) {
      e = e->NextSiblingElement();
      continue;
    }
    std::string key = text_of(e);
    const XMLElement* value = e->NextSiblingElement();
    // A last key with nothing after it is dropped.
    if (!value) break;
    // Two keys in a row: the first gets a NONE value and the second is looked at again as a key.
    // So key a, key b, integer 1 reads as a = NONE and b = 1.
    if (std::strcmp(value->Name(), "key") == 0) {
      map[key] = Value();
      e = value;
      continue;
    }
    map[key] = read_value(value);
    e = value->NextSiblingElement();
  }
  return map;
}

ValueVector read_array(const XMLElement* array) {
  ValueVector vec;
  for (const XMLElement* e = array->FirstChildElement(); e; e = e->NextSiblingElement())
    vec.push_back(read_value(e));
  return vec;
}

// An <integer> or <real>: leading blanks and "+" are skipped; unreadable text is 0.
template <class Number>
Value read_number(const char* text) {
  // from_chars leaves v alone when it fails, so this 0 is also the result for a number too large
  // for the type.
  Number v = 0;
  const char* end = text + std::strlen(text);
  while (text < end && (*text == ' ' || *text == '\n' || *text == '\t' || *text == '+')) ++text;
  // Parsing stops at the first character that does not fit, so "12abc" gives 12 and an <integer>
  // of "3.7" gives 3. from_chars itself accepts neither leading blanks nor "+", hence the loop
  // before it.
  std::from_chars(text, end, v);
  return Value(v);
}

Value read_value(const XMLElement* e) {
  const char* name = e->Name();
  if (std::strcmp(name, "dict") == 0) return Value(read_dict(e));
  if (std::strcmp(name, "array") == 0) return Value(read_array(e));
  if (std::strcmp(name, "integer") == 0) return read_number<long long>(text_of(e));
  if (std::strcmp(name, "real") == 0) return read_number<double>(text_of(e));
  if (std::strcmp(name, "true") == 0) return Value(true);
  if (std::strcmp(name, "false") == 0) return Value(false);
  // Any other element, known or not, is kept as a text, so no element makes the reading fail.
  return Value(std::string(text_of(e)));
}

// The top value: the first element inside <plist>, or a bare root element.
const XMLElement* top_value(const tinyxml2::XMLDocument& doc, const char* data, size_t size,
                            std::string* error) {
  // Assigning to *error copies the message. That matters for ErrorStr, whose text belongs to the
  // document that parseDictionary destroys on return.
  auto fail = [error](const char* why) -> const XMLElement* {
    if (error) *error = why;
    return nullptr;
  };
  // Tested before the parser's own error, which would otherwise hide the real reason. The size
  // test keeps memcmp inside the data.
  if (size >= 6 && std::memcmp(data, "bplist", 6) == 0) return fail("binary plist");
  if (doc.Error()) return fail(doc.ErrorStr());
  const XMLElement* root = doc.RootElement();
  if (!root) return fail("no root element");
  if (std::strcmp(root->Name(), "plist") != 0) return root;
  const XMLElement* top = root->FirstChildElement();
  return top ? top : fail("empty plist");
}

void write_value(tinyxml2::XMLPrinter& out, const Value& v);

void write_dict(tinyxml2::XMLPrinter& out, const ValueMap& map) {
  out.OpenElement("dict");
  for (const auto& [key, value] : map) {
    // Skipped before the key is opened: a key written without its value would break the pairing
    // that read_dict relies on.
    if (value.isNull()) continue;
    out.OpenElement("key");
    out.PushText(key.c_str());
    out.CloseElement();
    write_value(out, value);
  }
  out.CloseElement();
}

void write_text_element(tinyxml2::XMLPrinter& out, const char* name, const std::string& text) {
  out.OpenElement(name);
  out.PushText(text.c_str());
  out.CloseElement();
}

void write_value(tinyxml2::XMLPrinter& out, const Value& v) {
  switch (v.getType()) {
    // Inside an array a NONE item writes nothing, so 1, NONE, 2 is read back as the two items 1
    // and 2.
    case Value::Type::NONE:
      return;
    case Value::Type::INTEGER:
      write_text_element(out, "integer", v.asString());
      return;
    case Value::Type::DOUBLE:
      write_text_element(out, "real", v.asString());
      return;
    case Value::Type::BOOLEAN:
      // A flag is the element's name, not its text, which is how read_value tells the two apart.
      out.OpenElement(v.asBool() ? "true" : "false");
      out.CloseElement();
      return;
    case Value::Type::STRING:
      write_text_element(out, "string", v.asString());
      return;
    case Value::Type::VECTOR:
      out.OpenElement("array");
      for (const auto& item : v.asValueVector()) write_value(out, item);
      out.CloseElement();
      return;
    case Value::Type::MAP:
      write_dict(out, v.asValueMap());
      return;
  }
}

}  // namespace

// An empty dictionary and a failure both return an empty map; only `error` tells them apart. It is
// not touched on success, so the caller should pass it in empty.
ValueMap Plist::parseDictionary(const char* data, size_t size, std::string* error) {
  if (!data || size == 0) {
    if (error) *error = "empty text";
    return {};
  }
  // The document owns every element reached below. read_dict copies the texts out, so the map
  // outlives it.
  tinyxml2::XMLDocument doc;
  doc.Parse(data, size);
  const XMLElement* top = top_value(doc, data, size, error);
  if (!top) return {};
  if (std::strcmp(top->Name(), "dict") != 0) {
    if (error) *error = "top value is not a dictionary";
    return {};
  }
  return read_dict(top);
}

std::string Plist::writeDictionary(const ValueMap& map) {
  tinyxml2::XMLPrinter out;
  // No byte order mark, but the XML declaration is written.
  out.PushHeader(false, true);
  out.PushUnknown(
      "DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
  out.OpenElement("plist");
  out.PushAttribute("version", "1.0");
  write_dict(out, map);
  out.CloseElement();
  // CStrSize counts the closing zero byte, which must not become part of the string.
  return std::string(out.CStr(), out.CStrSize() > 0 ? out.CStrSize() - 1 : 0);
}

}  // namespace engine
