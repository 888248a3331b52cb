// The key of the encrypted data tables and of enciphered scripts. It is a
// setting, not a constant: the host (and each test) hands it in at start-up.
#pragma once

#include <string>

void setSqliteKey(const std::string& key);
// The key given to setSqliteKey; empty until one was given.
const std::string& getSqliteKey();
