// The platform's secure credential store: one secret (a saved password)
// per account, kept apart from every settings file. On the phone it is
// keystore-backed storage; here the secrets live in memory and, once the
// host names a file, in that file alone, written owner-only (mode 0600)
// through a temporary copy, one "account<TAB>hex of the secret" line each.
// Accounts holding a tab or a line break are refused, since a line could
// not keep them whole.
//
// Every put, read and erase is recorded with its account and whether it
// succeeded, never with the secret; tests read the record. Nothing here
// logs a secret. Every operation is safe from any thread.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace android {

struct SecureStoreCall {
  std::string operation;  // "put", "read" or "erase"
  std::string account;
  bool done = false;
};

class SecureStore {
 public:
  static SecureStore& instance();

  // Reads the file's secrets (a missing file holds none) and keeps every
  // later change there; an empty path goes back to memory only.
  bool useFile(const std::string& path);

  bool put(const std::string& account, const std::string& secret);
  // None when the account has no secret.
  std::optional<std::string> read(const std::string& account);
  // True when a secret was there.
  bool erase(const std::string& account);

  std::vector<SecureStoreCall> calls() const;
  void clearCalls();
  // No secrets, no file, no calls.
  void reset();

 private:
  SecureStore() = default;
  bool save();
  void note(const char* operation, const std::string& account, bool done);

  mutable std::mutex m_mutex;
  std::map<std::string, std::string> m_secrets;
  std::string m_file;
  std::vector<SecureStoreCall> m_calls;
};

}  // namespace android
