// The key of the encrypted data tables and of enciphered scripts. It is a
// setting, not a constant: the application's start-up hands in the build's
// key (and a test may hand in its own).
#pragma once

#include <string>

void setSqliteKey(const std::string& key);
// The key given to setSqliteKey; empty until one was given.
const std::string& getSqliteKey();
