// The word filter's keyword files, made from plain lists under version
// control: "gamekey.dat", a 4-byte little-endian length and the zlib stream
// of a text whose pieces between "|" after the first are the keywords, and
// "gamekey_custom.dat", plain entries joined by ",". A plain list holds one
// keyword a line; a line's closing "\r" is dropped and empty lines are
// skipped.
#pragma once

#include <string>
#include <vector>

namespace databuilder {

std::vector<std::string> readKeyWordList(const std::string& text);

// The length of the text, then its zlib stream, as the game reads it;
// empty when zlib fails.
std::string packKeyWordText(const std::string& text);

// "gamekey.dat" of the keywords, its first piece their number. False with
// the reason when a keyword holds "|" or a NUL, which would cut it.
bool makeKeyWordFile(const std::vector<std::string>& words, std::string& out, std::string& error);
// "gamekey_custom.dat" of the entries. False with the reason when an entry
// holds ",".
bool makeCustomKeyWordFile(const std::vector<std::string>& words, std::string& out,
                           std::string& error);

// The keyword file, the custom one when `custom`, of the plain list at
// listPath, replacing outPath whole. False with the reason.
bool writeKeyWordFile(const std::string& listPath, const std::string& outPath, bool custom,
                      std::string& error);

}  // namespace databuilder
