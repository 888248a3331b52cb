// The two cipher contexts are built once per key and shared by every thread;
// a mutex keeps their use one call at a time, since an OpenSSL context is
// not safe to drive from two threads together. No key bytes are ever logged.
// DoMkFile makes the folders through the engine's file utilities.
#include "Tools/AesTool.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"

namespace {

constexpr size_t kKeyArea = 64;
constexpr size_t kBlock = 16;
// Largest whole-block piece one EVP call takes (its length is an int).
constexpr unsigned long kLargestPiece = (INT_MAX / kBlock) * kBlock;

struct CtxFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

struct CipherState {
  std::mutex mutex;
  CtxPtr encryptkey;
  CtxPtr decryptkey;
};

CipherState& cipherState() {
  static CipherState state;
  return state;
}

CtxPtr makeContext(const unsigned char* key, bool encrypt) {
  CtxPtr ctx(EVP_CIPHER_CTX_new());
  if (!ctx ||
      EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key, nullptr, encrypt ? 1 : 0) != 1)
    return nullptr;
  EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
  return ctx;
}

void cipherInPlace(EVP_CIPHER_CTX* ctx, unsigned char* buffer, unsigned long size) {
  unsigned long whole = size / kBlock * kBlock;
  for (unsigned long done = 0; done < whole;) {
    unsigned long piece = whole - done < kLargestPiece ? whole - done : kLargestPiece;
    int written = 0;
    if (EVP_CipherUpdate(ctx, buffer + done, &written, buffer + done, static_cast<int>(piece)) !=
        1) {
      android::log_write(android::LogPriority::Error, "AesTool", "AES block operation failed");
      return;
    }
    done += piece;
  }
}

void runCipher(bool encrypt, unsigned char* buffer, unsigned long size) {
  if (!buffer || size < kBlock) return;
  CipherState& state = cipherState();
  std::lock_guard<std::mutex> lock(state.mutex);
  EVP_CIPHER_CTX* ctx = encrypt ? state.encryptkey.get() : state.decryptkey.get();
  if (!ctx) {
    android::log_write(android::LogPriority::Error, "AesTool", "cipher used before a key was set");
    return;
  }
  cipherInPlace(ctx, buffer, size);
}

}  // namespace

bool AesTool::InitAesKey(const char* key) {
  if (!key || std::strlen(key) >= kKeyArea) {
    android::log_write(android::LogPriority::Error, "AesTool", "InitAesKey: key text refused");
    return false;
  }
  unsigned char area[kKeyArea] = {};
  std::memcpy(area, key, std::strlen(key) + 1);
  CtxPtr encrypt = makeContext(area, true);
  CtxPtr decrypt = makeContext(area, false);
  OPENSSL_cleanse(area, sizeof area);
  if (!encrypt || !decrypt) {
    android::log_write(android::LogPriority::Error, "AesTool", "InitAesKey: key schedule failed");
    return false;
  }
  CipherState& state = cipherState();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.encryptkey = std::move(encrypt);
  state.decryptkey = std::move(decrypt);
  return true;
}

void AesTool::EncryptBuff(unsigned char* buffer, unsigned long size) {
  runCipher(true, buffer, size);
}

void AesTool::DecryptBuff(unsigned char* buffer, unsigned long size) {
  runCipher(false, buffer, size);
}

bool DoMkFile(const std::string& path) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  if (path.empty() || files->isFileExist(path)) return true;
  size_t cut = path.find_last_of("/\\");
  if (cut == std::string::npos) return false;
  if (!files->createDirectory(path.substr(0, cut + 1))) return false;
  FILE* file = std::fopen(files->getNativePath(path).c_str(), "w");
  if (!file) {
    android::log_print(android::LogPriority::Error, "AesTool", "DoMkFile %s: %s", path.c_str(),
                       std::strerror(errno));
    return false;
  }
  std::fclose(file);
  return true;
}
