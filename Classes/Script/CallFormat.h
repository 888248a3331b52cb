// The format of CallFunc: a printf-like list of argument tokens, each
// introduced by "%" ("%s%i", "%ll%i%i"). Token characters are digits and
// lowercase letters; other characters between tokens are skipped, so
// "%s %i" is two tokens. Every token reads exactly one native argument.
#pragma once

#include <string>
#include <vector>

enum class CallToken { b, c, s, i, bt, si, usi, ui, l, ll, ul, ull, d, f };

// The tokens of the format in order. A format with a token outside the
// list (or a "%" with no token after it) is refused: false, with the
// offending token in *refused. An unknown token would read no argument and
// shift every later one.
bool parseCallFormat(const char* format, std::vector<CallToken>* tokens, std::string* refused);
