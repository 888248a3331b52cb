// A message of a fixed size written field by field at its offsets, for the
// test server's own messages (never the client's structs). Offsets count
// from the message's start (the header's 8 bytes included) unless the
// writer is told they count from the body's.
#pragma once

#include <cstddef>
#include <cstring>

#include "Base/message_id.h"
#include "testserver/Frames.h"

namespace testserver {

class Fields {
 public:
  enum Origin : size_t { FromMessage = 8, FromBody = 0 };

  // A message of `size` bytes (FromMessage) or with a body of `size` bytes
  // (FromBody), zero-filled.
  explicit Fields(size_t size, Origin origin = FromMessage)
      : m_origin(origin), m_body(size - origin, 0) {}
  template <class T>
  Fields& put(size_t at, T value) {
    std::memcpy(m_body.data() + at - m_origin, &value, sizeof value);
    return *this;
  }
  // A block of bytes (a record) at its offset.
  Fields& bytes(size_t at, const Bytes& data) {
    if (!data.empty()) std::memcpy(m_body.data() + at - m_origin, data.data(), data.size());
    return *this;
  }
  // A wire position: x, a height of 0, z.
  Fields& position(size_t at, float x, float z) {
    return put(at, x).put(at + 4, 0.0f).put(at + 8, z);
  }
  Bytes message(const char* name) const {
    return testserver::message(message_id_crc(name), m_body);
  }

 private:
  size_t m_origin;
  Bytes m_body;
};

}  // namespace testserver
