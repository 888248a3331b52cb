// Running a command-line tool (openssl, sqlcipher, the project's own
// programs) for its output, with its arguments quoted for the shell.
#pragma once

#include <gtest/gtest.h>
#include <stdio.h>

#include <string>

struct CommandResult {
  int status = -1;  // as pclose gives it
  std::string output;
};

// Runs a shell command and collects its standard output.
inline CommandResult runForOutput(const std::string& command) {
  CommandResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) result.output.append(chunk, n);
  result.status = ::pclose(pipe);
  return result;
}

// The command's standard output; a status other than 0 fails the test.
inline std::string runCommand(const std::string& command) {
  CommandResult result = runForOutput(command);
  if (result.status != 0) ADD_FAILURE() << "exit status " << result.status << ": " << command;
  return result.output;
}

inline std::string shellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

inline std::string toHex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return hex;
}
