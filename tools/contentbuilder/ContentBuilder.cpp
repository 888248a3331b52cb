// Normal entries go through minizip's own compression; an entry whose
// record must lie is deflated here and written raw, so that its size and
// CRC-32 are whatever the entry asks.
#include "contentbuilder/ContentBuilder.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/stat.h>
#include <tinyxml2.h>
#include <zip.h>
#include <zlib.h>

#include <filesystem>
#include <memory>

#include "Tools/c_md5_creator.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"

namespace contentbuilder {
namespace {

constexpr const char* kTag = "contentbuilder";
constexpr uLong kUnix = 3;  // "version made by": Unix, so the mode bits count

bool fail(const char* what, const std::string& subject) {
  android::log_failure(kTag, what, subject, "minizip refused it");
  return false;
}

// Raw deflate (no zlib header), as a zip entry holds it.
std::string deflateRaw(const std::string& data) {
  z_stream z{};
  deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, data.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

bool writeEntry(zipFile zip, const ZipEntry& e) {
  zip_fileinfo info{};
  const mode_t mode = e.kind == ZipEntry::Kind::Link     ? (S_IFLNK | 0777)
                      : e.kind == ZipEntry::Kind::Folder ? (S_IFDIR | 0755)
                                                         : (S_IFREG | 0644);
  info.external_fa = static_cast<uLong>(mode) << 16;
  const bool lies = e.badCrc || e.understate;
  const int method = e.stored || e.kind != ZipEntry::Kind::File ? 0 : Z_DEFLATED;
  if (zipOpenNewFileInZip4(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                           Z_DEFAULT_COMPRESSION, lies ? 1 : 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY,
                           nullptr, 0, kUnix, 0) != ZIP_OK)
    return fail("cannot add the entry", e.name);
  bool ok = true;
  if (lies) {
    const std::string body = method == Z_DEFLATED ? deflateRaw(e.data) : e.data;
    uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size()));
    if (e.badCrc) crc += 1;
    const uLong size = e.data.size() - (e.understate && !e.data.empty() ? 1 : 0);
    ok = zipWriteInFileInZip(zip, body.data(), static_cast<unsigned>(body.size())) == ZIP_OK &&
         zipCloseFileInZipRaw(zip, size, crc) == ZIP_OK;
  } else if (e.zeros) {
    const std::string block(1 << 20, '\0');
    for (uint64_t left = e.zeros; ok && left > 0;) {
      const unsigned n = static_cast<unsigned>(std::min<uint64_t>(left, block.size()));
      ok = zipWriteInFileInZip(zip, block.data(), n) == ZIP_OK;
      left -= n;
    }
    ok = zipCloseFileInZip(zip) == ZIP_OK && ok;
  } else {
    ok = (e.data.empty() || zipWriteInFileInZip(zip, e.data.data(),
                                                static_cast<unsigned>(e.data.size())) == ZIP_OK) &&
         zipCloseFileInZip(zip) == ZIP_OK;
  }
  return ok || fail("cannot write the entry", e.name);
}

}  // namespace

bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (!zip) return fail("cannot make the archive", path);
  bool ok = true;
  for (const ZipEntry& e : entries) ok = ok && writeEntry(zip, e);
  if (zipClose(zip, nullptr) != ZIP_OK) ok = fail("cannot close the archive", path);
  return ok;
}

std::vector<ZipEntry> entriesOfFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<ZipEntry> entries;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    engine::Bytes bytes;
    std::string why;
    engine::FileUtils::getInstance()->readWholeFile(it->path().string(), &bytes, &why);
    ZipEntry e;
    e.name = fs::relative(it->path(), folder).generic_string();
    e.data.assign(bytes.begin(), bytes.end());
    entries.push_back(std::move(e));
  }
  std::sort(entries.begin(), entries.end(),
            [](const ZipEntry& a, const ZipEntry& b) { return a.name < b.name; });
  return entries;
}

std::string md5OfFile(const std::string& path) {
  engine::Bytes bytes;
  std::string why;
  if (!engine::FileUtils::getInstance()->readWholeFile(path, &bytes, &why)) return "";
  unsigned char digest[16];
  return c_md5_creator().make(bytes.data(), bytes.size(), digest);
}

bool writeUpdateList(const std::string& path, const std::map<std::string, std::string>& digests) {
  tinyxml2::XMLDocument doc;
  doc.InsertEndChild(
      doc.NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\""));
  tinyxml2::XMLElement* root = doc.NewElement("root");
  doc.InsertEndChild(root);
  for (const auto& [key, md5] : digests) {
    tinyxml2::XMLElement* data = doc.NewElement("data");
    data->SetAttribute("key", key.c_str());
    data->SetAttribute("md5", md5.c_str());
    root->InsertEndChild(data);
  }
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  return engine::FileUtils::getInstance()->writeStringToFile(printer.CStr(), path);
}

bool writeVersionFile(const std::string& path, const VersionFile& v) {
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> w(text);
  w.StartObject();
  for (const auto& [key, value] : {std::pair<const char*, const std::string&>{"version", v.version},
                                   {"app", v.app},
                                   {"serverlisturl", v.serverlisturl},
                                   {"id", v.id}}) {
    if (value.empty()) continue;
    w.Key(key);
    w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
  }
  w.EndObject();
  return engine::FileUtils::getInstance()->writeStringToFile(text.GetString(), path);
}

bool writeDigestFile(const std::string& path, const std::string& text) {
  return engine::FileUtils::getInstance()->writeStringToFile(text, path);
}

}  // namespace contentbuilder
