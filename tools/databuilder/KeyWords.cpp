// The keyword files of KeyWords.h, compressed by zlib itself.
#include "databuilder/KeyWords.h"

#include <zlib.h>

#include <cstdint>
#include <string_view>

#include "databuilder/DataBuilder.h"
#include "platform/engine/FileUtils.h"

namespace databuilder {

namespace {

// The first keyword holding any of the bytes, or nothing.
const std::string* holding(const std::vector<std::string>& words, std::string_view bytes) {
  // The result points into `words` and is valid only as long as that list is unchanged.
  for (const std::string& word : words)
    if (word.find_first_of(bytes) != std::string::npos) return &word;
  return nullptr;
}

std::string joined(const std::vector<std::string>& words, char separator) {
  std::string text;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) text += separator;
    text += words[i];
  }
  return text;
}

}  // namespace

std::vector<std::string> readKeyWordList(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // A last line without a line break ends at the text's end; `start` then becomes size + 1,
    // which stops the loop.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // The "\r" has to go before the test for emptiness, so that a blank line of a "\r\n" file is
    // skipped as well.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) words.push_back(std::move(line));
    start = end + 1;
  }
  return words;
}

std::string packKeyWordText(const std::string& text) {
  // compressBound gives the largest size the stream can take. `packed` goes into compress2 as the
  // room available and comes back as the length used, to which the buffer is cut below.
  uLongf packed = ::compressBound(text.size());
  std::string out(4 + packed, '\0');
  const auto length = static_cast<uint32_t>(text.size());
  // Shifting puts the low byte first on any machine: a length of 300 is stored as 2C 01 00 00.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
  if (::compress2(reinterpret_cast<Bytef*>(out.data() + 4), &packed,
                  reinterpret_cast<const Bytef*>(text.data()), text.size(),
                  Z_BEST_COMPRESSION) != Z_OK)
    return "";
  out.resize(4 + packed);
  return out;
}

bool makeKeyWordFile(const std::vector<std::string>& words, std::string& out, std::string& error) {
  // The explicit length 2 is needed to search for the NUL too; without it the view would end after
  // "|".
  if (const std::string* bad = holding(words, std::string_view("|\0", 2))) {
    error = "the keyword \"" + *bad + "\" holds \"|\" or a NUL";
    return false;
  }
  // The words "foo" and "bar" give "2|foo|bar". An empty list gives just "0", with no separator
  // behind it.
  out = packKeyWordText(std::to_string(words.size()) + (words.empty() ? "" : "|") +
                        joined(words, '|'));
  if (out.empty()) error = "zlib could not compress the list";
  // A packed text has at least its four length bytes, so an empty result can only mean that zlib
  // failed.
  return !out.empty();
}

bool makeCustomKeyWordFile(const std::vector<std::string>& words, std::string& out,
                           std::string& error) {
  if (const std::string* bad = holding(words, ",")) {
    error = "the entry \"" + *bad + "\" holds \",\"";
    return false;
  }
  // This file is neither compressed nor counted, and an empty list gives an empty file.
  out = joined(words, ',');
  return true;
}

bool writeKeyWordFile(const std::string& listPath, const std::string& outPath, bool custom,
                      std::string& error) {
  std::string list;
  if (!readTextFile(listPath, list)) {
    error = "cannot read " + listPath;
    return false;
  }
  std::string file;
  const std::vector<std::string> words = readKeyWordList(list);
  // The content is complete before the output is touched, so a list that is refused leaves the old
  // file as it was.
  if (!(custom ? makeCustomKeyWordFile(words, file, error) : makeKeyWordFile(words, file, error)))
    return false;
  if (!engine::FileUtils::getInstance()->writeStringToFile(file, outPath)) {
    error = "cannot write " + outPath;
    return false;
  }
  return true;
}

}  // namespace databuilder
