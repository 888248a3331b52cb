// A small JSON text writer: objects of string and int members, written in
// call order by the pretty writer (an indent of 4 spaces, one member per
// line). The JSON login proof is written with it.
//
//   UitlsJson json;
//   {
//     UitlsJsonObject object(json);
//     object.addString("type", platform);
//   }
//   json.getString();
#pragma once

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <string>

class UitlsJson {
 public:
  using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

  UitlsJson();
  virtual ~UitlsJson() = default;
  Writer& getWriter() { return m_writer; }
  // The text written so far.
  const char* getString() const { return m_buffer.GetString(); }

 private:
  rapidjson::StringBuffer m_buffer;
  Writer m_writer;
};

// Opens an object on the writer; the destructor closes it.
class UitlsJsonObject {
 public:
  explicit UitlsJsonObject(UitlsJson& json);
  virtual ~UitlsJsonObject();
  UitlsJsonObject(const UitlsJsonObject&) = delete;
  UitlsJsonObject& operator=(const UitlsJsonObject&) = delete;

  // Keys and values are written as they are; the writer escapes quotes
  // and control characters.
  void addString(const std::string& key, const std::string& value);
  void addInt(const std::string& key, int value);

 private:
  UitlsJson& m_json;
};
