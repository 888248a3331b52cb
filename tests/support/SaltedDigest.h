// The digest the login server expects of a password: the test server's
// salted MD5 with the build's login salt; and the plain proof a test sends
// with it.
#pragma once

#include <string>

#include "BuildSettings.h"
#include "support/ExpectedBytes.h"
#include "testserver/GameServers.h"

inline std::string saltedDigest(const std::string& password) {
  return testserver::saltedDigest(password, build_settings::kLoginSalt);
}

// "NET_C2L_proof" of the account, version 7 and crc 9, as the world tests
// log in.
inline testserver::Bytes plainProof(const std::string& user, const std::string& password) {
  return Expected("NET_C2L_proof")
      .text(user, 32)
      .u32(1)
      .u32(7)
      .u32(9)
      .text(saltedDigest(password), 36)
      .zeros(256)
      .done();
}
