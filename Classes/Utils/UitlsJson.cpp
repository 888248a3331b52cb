/*
 * Forwards every member to one rapidjson writer, with the object's lifetime supplying the braces,
 * so the text is complete only after the object is destroyed.
 */
#include "Utils/UitlsJson.h"

#include <string>

UitlsJson::UitlsJson() : m_writer(m_buffer) { m_writer.SetIndent(' ', 4); }

UitlsJsonObject::UitlsJsonObject(UitlsJson& json) : m_json(json) {
  m_json.getWriter().StartObject();
}

UitlsJsonObject::~UitlsJsonObject() { m_json.getWriter().EndObject(); }

void UitlsJsonObject::addString(const std::string& key, const std::string& value) {
  UitlsJson::Writer& w = m_json.getWriter();
  // Passing the length keeps bytes that follow an embedded NUL.
  w.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
  w.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

void UitlsJsonObject::addInt(const std::string& key, int value) {
  UitlsJson::Writer& w = m_json.getWriter();
  w.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
  w.Int(value);
}
