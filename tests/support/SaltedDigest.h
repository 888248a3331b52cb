// The digest the login server expects of a password: the test server's
// salted MD5 with the build's login salt.
#pragma once

#include <string>

#include "BuildSettings.h"
#include "testserver/GameServers.h"

inline std::string saltedDigest(const std::string& password) {
  return testserver::saltedDigest(password, build_settings::kLoginSalt);
}
