// The digest the login server expects of a password: OpenSSL's MD5 of the
// password followed by the build's login salt, in lower-case hexadecimal.
#pragma once

#include <openssl/evp.h>

#include <cstdio>
#include <string>

#include "BuildSettings.h"

inline std::string saltedDigest(const std::string& password) {
  const std::string salted = password + build_settings::kLoginSalt;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(salted.data(), salted.size(), digest, &n, EVP_md5(), nullptr);
  std::string hex;
  char two[3];
  for (unsigned int i = 0; i < n; ++i) {
    std::snprintf(two, sizeof two, "%02x", digest[i]);
    hex += two;
  }
  return hex;
}
