// What the world's answering files share to read the client's requests and
// the scenario's words.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstring>
#include <string>
#include <system_error>

#include "testserver/Frames.h"

namespace testserver {

// A field of a request at its offset from the message's start; 0 past its
// end.
template <class T>
T at(const Bytes& msg, size_t offset) {
  T v{};
  if (msg.size() >= offset + sizeof v) std::memcpy(&v, msg.data() + offset, sizeof v);
  return v;
}

// A scenario word that is a whole number of T.
template <class T>
bool number(const std::string& word, T& out) {
  const char* end = word.data() + word.size();
  const auto [last, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && last == end;
}

inline std::string text(int64_t v) { return std::to_string(v); }

}  // namespace testserver
