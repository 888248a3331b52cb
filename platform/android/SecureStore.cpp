/*
 * Holds one secret per account in a map and, once a file is named, mirrors that map to the file.
 * useFile() fills the map from the file's lines; after that read() answers from memory alone.
 * put() and erase() change the map first, let save() rewrite the file from it, and take the change
 * back if that fails, so the map does not keep what the file could not. The public operations lock
 * m_mutex, while save() and note() rely on their caller holding it.
 */
#include "platform/android/SecureStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/android/Log.h"

namespace android {
namespace {

// Only the account needs this check: the secret is written as hex, which holds neither tabs nor
// line breaks.
bool keepsWhole(const std::string& account) {
  return !account.empty() && account.find_first_of("\t\r\n") == std::string::npos;
}

std::string toHex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // Unsigned, so that a byte above 0x7F still gives indexes from 0 to 15: 0xE9 becomes "e9".
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // Lower case only, the form toHex() writes; "E9" is refused.
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::string> fromHex(const std::string& text) {
  // Two digits make a byte, so an odd length cannot be whole. Empty text passes and gives an empty
  // secret, which is not the same as none.
  if (text.size() % 2) return std::nullopt;
  std::string out;
  for (size_t i = 0; i < text.size(); i += 2) {
    const int high = hexDigit(text[i]);
    const int low = hexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high << 4 | low);
  }
  return out;
}

bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // write() may take fewer bytes than offered, so the loop goes on from where it stopped.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

SecureStore& SecureStore::instance() {
  static SecureStore store;
  return store;
}

bool SecureStore::useFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_file = path;
  // The secrets held so far are dropped, not merged into the new file.
  m_secrets.clear();
  if (path.empty()) return true;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    if (std::optional<std::string> secret = fromHex(line.substr(tab + 1)))
      m_secrets[line.substr(0, tab)] = *secret;
  }
  return true;
}

// The whole file again, through a temporary copy made owner-only before
// a byte goes in.
bool SecureStore::save() {
  if (m_file.empty()) return true;
  std::string text;
  for (const auto& [account, secret] : m_secrets) text += account + "\t" + toHex(secret) + "\n";
  const std::string temporary = m_file + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    log_print(LogPriority::Error, "SecureStore", "cannot write the credential file");
    return false;
  }
  // The mode given to open() counts only for a newly created file, so fchmod narrows a leftover
  // temporary before any secret goes in. The fsync comes before the rename, so the real name does
  // not move to data still waiting to be written.
  const bool written = ::fchmod(fd, 0600) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
  // Closed on its own line, so the descriptor is released even when writing failed.
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), m_file.c_str()) != 0) {
    ::unlink(temporary.c_str());
    log_print(LogPriority::Error, "SecureStore", "cannot write the credential file");
    return false;
  }
  return true;
}

void SecureStore::note(const char* operation, const std::string& account, bool done) {
  m_calls.push_back({operation, account, done});
}

bool SecureStore::put(const std::string& account, const std::string& secret) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!keepsWhole(account)) {
    note("put", account, false);
    return false;
  }
  // Stays empty for a new account, which tells the rollback below to erase the entry instead of
  // restoring an old secret.
  std::optional<std::string> before;
  if (auto found = m_secrets.find(account); found != m_secrets.end()) before = found->second;
  m_secrets[account] = secret;
  const bool done = save();
  if (!done) {
    if (before)
      m_secrets[account] = *before;
    else
      m_secrets.erase(account);
  }
  note("put", account, done);
  return done;
}

std::optional<std::string> SecureStore::read(const std::string& account) {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto found = m_secrets.find(account);
  note("read", account, found != m_secrets.end());
  if (found == m_secrets.end()) return std::nullopt;
  return found->second;
}

bool SecureStore::erase(const std::string& account) {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto found = m_secrets.find(account);
  if (found == m_secrets.end()) {
    note("erase", account, false);
    return false;
  }
  // Copied first, because erasing the entry invalidates the iterator.
  const std::string before = found->second;
  m_secrets.erase(found);
  const bool done = save();
  if (!done) m_secrets[account] = before;
  note("erase", account, done);
  return done;
}

std::vector<SecureStoreCall> SecureStore::calls() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_calls;
}

void SecureStore::clearCalls() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_calls.clear();
}

void SecureStore::reset() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_secrets.clear();
  // Only the name is forgotten; the file on disk keeps its secrets.
  m_file.clear();
  m_calls.clear();
}

}  // namespace android
