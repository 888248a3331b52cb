/*
 * Brings the game's resources up to date in two halves, as a state machine driven by download
 * reports. From UNCHECKED, update() runs the public half: version file, server list, update list,
 * then the changed archives, downloaded several at a time and extracted one by one, up to
 * UPDATE_END. Called again there, it runs the private half: a digest and, if that differs from the
 * stored one, one archive. onSuccess picks the next step by identifier, and the state must match,
 * so late or repeated reports are ignored. Extraction runs on the task pool and works on a
 * separate record.
 */
#include "Utils/UpdateManager.h"

#include <rapidjson/document.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>

#include "GameLogic/CMgrResource.h"
#include "GameLogic/ZrAnimationCache.h"
#include "Texture/DownloadSettings.h"
#include "Tools/ZipTool.h"
#include "Tools/c_md5_creator.h"
#include "Utils/Uitls.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/base/EngineLog.h"
#include "platform/engine/director/AsyncTaskPool.h"
#include "platform/engine/network/Downloader.h"

namespace {

const char* const g_updateurl = "public/phone/update.xml";
const char* const g_fileurl = "public/phone/zip/";
const char* const VERSION_ID = "version.xml";
const char* const SERVERLLIST_ID = "serverlist.xml";
const char* const UPDATELIST_ID = "update.xml";
const char* const PRIVATE_MD5 = "PRIVATE.MD5";
const char* const PRIVATE_RES = "PRIVATE.zip";

constexpr size_t kMaxVersionParts = 10;

// These names double as identifiers of the fixed steps. An archive key equal to one of them would
// be taken for that step in onSuccess, so isSafeKey refuses them.
bool isTaskName(const std::string& name) {
  return name == VERSION_ID || name == SERVERLLIST_ID || name == UPDATELIST_ID ||
         name == PRIVATE_MD5 || name == PRIVATE_RES;
}

// The integer written at the start of a version part, bounded to int.
int versionPart(const std::string& part) {
  const char* text = part.c_str();
  char* end = nullptr;
  errno = 0;
  // strtol stops at the first character that is not a digit: "3b" gives 3, "beta" gives 0. A
  // number too large for long saturates, and the bounds below then cut it to the int range.
  long value = std::strtol(text, &end, 10);
  if (end == text) return 0;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

std::vector<int> versionParts(const std::string& version) {
  std::vector<int> parts;
  for (const std::string& part : UpdateManager::SplitString(version, ".")) {
    if (parts.size() == kMaxVersionParts) break;
    parts.push_back(versionPart(part));
  }
  return parts;
}

// Each byte outside the unreserved set as %XX; "/" stays the separator.
std::string encodeKey(const std::string& key) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  // The byte has to be unsigned, since a negative value would index outside the digit table. A
  // space, 0x20, has the halves 2 and 0 and becomes "%20".
  for (unsigned char c : key) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string lower(std::string text) {
  // tolower is undefined for negative values, so the char goes through unsigned char first.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string trimmed(const std::string& text) {
  const char* space = " \t\r\n\f\v";
  size_t first = text.find_first_not_of(space);
  // Text of nothing but white space ends here, as there is no last character to find either. For "
  // ab\n", first is 1 and last is 2, so two characters are kept.
  if (first == std::string::npos) return "";
  size_t last = text.find_last_not_of(space);
  return text.substr(first, last - first + 1);
}

// Reads the whole file into memory. A file that cannot be opened or read gives an empty digest,
// which extract refuses.
std::string fileDigest(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return "";
  unsigned char digest[16];
  return c_md5_creator().make(reinterpret_cast<const unsigned char*>(bytes.data()),
                              static_cast<unsigned long>(bytes.size()), digest);
}

// On the task pool's worker: the archive is extracted only when its digest
// matches, and removed in every case.
void extract(UpdateManager::AsyncData* data) {
  // Only the expected digest is trimmed and lowered, so the computed one has to be lower-case text
  // already. On a mismatch succeed keeps the false it was created with. Nothing but the record is
  // touched here, because the manager's members are used by the main thread.
  const std::string digest = fileDigest(data->zipFile);
  if (!digest.empty() && digest == lower(trimmed(data->md5)))
    data->succeed = ZipTool::decompress(data->zipFile);
  else
    engine::logLine("decompress[%s] digest %s differs from %s", data->zipFile.c_str(),
                    digest.c_str(), data->md5.c_str());
  std::remove(data->zipFile.c_str());
}

}  // namespace

// Request paths are appended directly, so the configured address has to end in "/".
std::string g_serverturl() { return getDownloadSettings().contentServer; }

// The result is autoreleased: a caller that wants to keep it has to retain it. Null when the
// allocation or init fails.
UpdateManager* UpdateManager::create(const std::string& storagePath) {
  auto* manager = new (std::nothrow) UpdateManager();
  if (!manager) return nullptr;
  if (!manager->init(storagePath)) {
    delete manager;
    return nullptr;
  }
  manager->autorelease();
  return manager;
}

UpdateManager::UpdateManager() : _fileUtils(engine::FileUtils::getInstance()) {}

bool UpdateManager::init(const std::string& storagePath) {
  engine::network::DownloaderHints hints;
  hints.countOfMaxProcessingTasks = 32;
  hints.timeoutInSeconds = 45;
  hints.tempFileNameSuffix = "tmp";
  hints.trustStore = getDownloadSettings().trustStore;
  _downloader = std::make_shared<engine::network::Downloader>(hints);
  // The three handlers capture a bare this, so they must not outlive the manager; the destructor
  // clears them.
  _downloader->onFileTaskSuccess = [this](const engine::network::DownloadTask& task) {
    onSuccess(task.requestURL, task.storagePath, task.identifier);
  };
  _downloader->onTaskProgress = [this](const engine::network::DownloadTask& task, int64_t received,
                                       int64_t expected) {
    onProgress(static_cast<double>(expected), static_cast<double>(received), task.requestURL,
               task.identifier);
  };
  _downloader->onTaskError = [this](const engine::network::DownloadTask& task, int code, int,
                                    const std::string& text) {
    onError(task.requestURL, code, task.identifier, text);
  };
  setStoragePath(storagePath);
  return true;
}

UpdateManager::~UpdateManager() {
  // No report may reach a manager that is gone.
  _downloader->onFileTaskSuccess = nullptr;
  _downloader->onTaskProgress = nullptr;
  _downloader->onTaskError = nullptr;
  // Cancelling comes last, so an error reported while it runs finds no handler and cannot reach a
  // half-destroyed manager.
  _downloader->cancelAll();
}

// The final "/" is added because later paths are made by plain appending: "data" gives "data/" and
// "data/temp/". The temp folder holds the version file, the downloaded update list and the private
// digest until they have been used.
void UpdateManager::setStoragePath(const std::string& path) {
  _storagePath = path;
  if (!_storagePath.empty() && _storagePath.back() != '/') _storagePath += '/';
  _fileUtils->createDirectory(_storagePath);
  _tempStoragePath = _storagePath + "temp/";
  _fileUtils->createDirectory(_tempStoragePath);
}

// In any other state the call does nothing, so it neither restarts a running update nor retries a
// failed one.
void UpdateManager::update() {
  if (_updateState == UNCHECKED)
    downloadVersion();
  else if (_updateState == UPDATE_END)
    downloadPrivateMD5();
}

void UpdateManager::changState(UpdateState state) {
  // Entering the current state again must not reset the percentage: batchDownload asks for
  // DOWNLOAD_RES each time a slot is refilled, and the progress shown has to survive that.
  if (state == _updateState) return;
  _beforState = _updateState;
  _updateState = state;
  _percent = 0;
}

void UpdateManager::updateUIInterface() {
  if (_uiInterface) _uiInterface->onUpdatePercent(_updateState, _percent);
}

void UpdateManager::updateTips(const std::string& text) {
  if (_uiInterface) _uiInterface->onUpdateTips(_updateState, text);
}

// UPDATE_END does not count as finished, since the private half may still follow it.
bool UpdateManager::finished() const { return _stopped || _updateState == UPDATE_PRIVATE_END; }

void UpdateManager::request(const std::string& url, const std::string& path,
                            const std::string& identifier) {
  _downloader->createDownloadFileTask(url, path, identifier);
}

// ---- public half

void UpdateManager::downloadVersion() {
  changState(D_VERSION);
  updateUIInterface();
  const std::string path = _tempStoragePath + VERSION_ID;
  // An old copy is removed first, so checkVersion cannot read the answer of an earlier run. The
  // address is the content server, "PhoneVersion/", the application id and ".json"; snprintf cuts
  // it at 2047 characters.
  _fileUtils->removeFile(path);
  char url[2048];
  std::snprintf(url, sizeof url, "%sPhoneVersion/%s.json", g_serverturl().c_str(),
                Uitls::shareHinstance()->applicationId().c_str());
  request(url, path, VERSION_ID);
}

void UpdateManager::checkVersion() {
  changState(CHECK_VERSION);
  updateUIInterface();
  const std::string path = _tempStoragePath + VERSION_ID;
  const std::string text = _fileUtils->getStringFromFile(path);
  std::string version;
  std::string app;
  rapidjson::Document json;
  // The iterative parser keeps its nesting off the call stack, so deeply nested text cannot
  // exhaust it.
  json.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
  if (!json.HasParseError() && json.IsObject()) {
    // Copies a member only when it exists and is a string; otherwise the target keeps its value,
    // so _serverlisturl stays as it was. The game id is different: it starts empty and is set in
    // any case once the text is an object.
    auto member = [&json](const char* key, std::string& out) {
      auto it = json.FindMember(key);
      if (it != json.MemberEnd() && it->value.IsString())
        out.assign(it->value.GetString(), it->value.GetStringLength());
    };
    member("version", version);
    member("app", app);
    member("serverlisturl", _serverlisturl);
    std::string id;
    member("id", id);
    Uitls::shareHinstance()->setGameID(id);
  }
  _version = Uitls::shareHinstance()->getVersionPhone();
  _fileUtils->removeFile(path);
  // An installed "1.2.0" against a required "1.3" compares 2 with 3 and gives -1, so the app
  // itself is too old. The update then stops in CHECK_VERSION, the installer download is flagged
  // at 0 %, and the "app" text goes to the interface as a tip.
  if (checkVersionString(_version, version) < 0) {
    Uitls::shareHinstance()->setApkDownLoadProgress(0, 0);
    updateTips(app);
    _stopped = true;
    return;
  }
  downloadServerList();
}

void UpdateManager::downloadServerList() {
  changState(D_SERVERLIST);
  updateUIInterface();
  // The server list goes straight to the storage folder and stays there; its arrival alone starts
  // the next step.
  const std::string path = _storagePath + SERVERLLIST_ID;
  _fileUtils->removeFile(path);
  request(_serverlisturl, path, SERVERLLIST_ID);
}

void UpdateManager::downloadUpdateList() {
  changState(D_UPDATELIST);
  updateUIInterface();
  // The current list records what is already installed. The new one goes to the temp folder, so
  // both exist side by side for checkUpdate to compare.
  _curUpdateList = _storagePath + UPDATELIST_ID;
  _downUpdateList = _tempStoragePath + UPDATELIST_ID;
  _fileUtils->removeFile(_downUpdateList);
  request(g_serverturl() + g_updateurl, _downUpdateList, UPDATELIST_ID);
}

void UpdateManager::checkUpdate() {
  changState(CHECK_UPDATE);
  _mapUpdate.clear();
  if (_fileUtils->isFileExist(_curUpdateList)) readUpdate(_mapUpdate, _curUpdateList);
  std::map<std::string, std::string> batch;
  readUpdate(batch, _downUpdateList);
  // Drops the entries whose digest text is the same in both lists. With a=1, b=2 installed and
  // a=1, b=3, c=4 downloaded, b and c remain. erase returns the next iterator, so the loop
  // advances only when it keeps an entry.
  for (auto it = batch.begin(); it != batch.end();) {
    auto local = _mapUpdate.find(it->first);
    if (local != _mapUpdate.end() && local->second == it->second)
      it = batch.erase(it);
    else
      ++it;
  }
  if (batch.empty()) {
    _nMaxLoadFIle = 0;
    changState(UPDATE_END);
    updateUIInterface();
    return;
  }
  // Every key is checked before anything is queued, so one refused key means that no archive is
  // requested at all.
  for (const auto& entry : batch) {
    if (!isSafeKey(entry.first)) {
      failDownload("refused key " + entry.first);
      return;
    }
  }
  // The count has to be set before batchDownload, because onArchiveArrived compares arrivals with
  // it to find the last one.
  _dwonlandTask = static_cast<int>(batch.size());
  for (const auto& entry : batch) {
    _verUpdateList.push_back(entry.first);
    // The new digest enters the list in memory only. The file is written after the last archive
    // has been extracted, so an update that breaks off leaves the old list, and the next run finds
    // the same differences again.
    _mapUpdate[entry.first] = entry.second;
    _archiveDigests[_storagePath + entry.first] = entry.second;
  }
  _nMaxLoadFIle = static_cast<int>(_mapUpdate.size());
  _downloadedSize.clear();
  batchDownload();
  updateUIInterface();
}

void UpdateManager::batchDownload() {
  changState(DOWNLOAD_RES);
  // Fills the free slots, taking keys from the back. With a limit of 2 and the keys a, b, c, the
  // transfers of c and b start, and a waits until one of them has arrived.
  while (_currConcurrentTask < _maxConcurrentTask && !_verUpdateList.empty()) {
    const std::string key = _verUpdateList.back();
    _verUpdateList.pop_back();
    ++_currConcurrentTask;
    const std::string url = g_serverturl() + g_fileurl + encodeKey(key);
    engine::logLine("batchDownload[%s]", url.c_str());
    const std::string path = _storagePath + key;
    _fileUtils->removeFile(path);
    // A key may contain folders: "ui/a.zip" needs "ui" below the storage folder before the
    // transfer can write there.
    const size_t folder = path.rfind('/');
    _fileUtils->createDirectory(path.substr(0, folder));
    request(url, path, key);
  }
}

void UpdateManager::onArchiveArrived(const std::string& path) {
  // Digests are stored under the full target path, so a path that was never requested is ignored.
  // Repeats are dropped below, as a double entry would reach the expected count too early.
  if (_updateState != DOWNLOAD_RES || !_archiveDigests.count(path)) return;
  if (std::find(_dwonlandList.begin(), _dwonlandList.end(), path) != _dwonlandList.end()) return;
  _dwonlandList.push_back(path);
  if (static_cast<int>(_dwonlandList.size()) == _dwonlandTask) {
    decompressZip();
    return;
  }
  // The arrived transfer gives its slot back before batchDownload looks for free ones.
  _currConcurrentTask = std::max(0, _currConcurrentTask - 1);
  batchDownload();
}

void UpdateManager::decompressZip() {
  changState(DECOMPRESS);
  updateUIInterface();
  // Handles one archive per call, the last in the list; decompressFinished removes it and calls
  // again until the list is empty.
  const std::string path = _dwonlandList.back();
  engine::logLine("decompressZip[%s]", path.c_str());
  auto* data = new AsyncData{path, _archiveDigests[path], false};
  // The reference keeps the manager alive while the worker runs. release() has to be the
  // callback's last act, since it may destroy the manager. The record travels as a bare pointer,
  // and decompressFinished takes ownership of it.
  retain();
  engine::AsyncTaskPool::getInstance()->enqueue([data] { extract(data); },
                                                [this, data] {
                                                  decompressFinished(data);
                                                  release();
                                                });
}

void UpdateManager::decompressFinished(AsyncData* data) {
  std::unique_ptr<AsyncData> record(data);
  if (record->succeed) {
    _dwonlandList.erase(std::remove(_dwonlandList.begin(), _dwonlandList.end(), record->zipFile),
                        _dwonlandList.end());
    if (!_dwonlandList.empty()) {
      decompressZip();
      return;
    }
    // Reached when the last archive is done. If the list cannot be saved, the whole update counts
    // as failed although the files are extracted.
    changState(saveUpdateList() ? UPDATE_END : UPDATE_FAIL);
  } else {
    changState(UPDATE_FAIL);
  }
  if (_updateState == UPDATE_FAIL) _stopped = true;
  _fileUtils->removeFile(_downUpdateList);
  updateUIInterface();
}

// ---- private half

void UpdateManager::downloadPrivateMD5() {
  changState(D_PRIVATE_MD5);
  updateUIInterface();
  const std::string path = _tempStoragePath + PRIVATE_MD5;
  _fileUtils->removeFile(path);
  char url[2048];
  std::snprintf(url, sizeof url, "%sphone/ClientData/%s.md5", g_serverturl().c_str(),
                ZrAnimationCache::getInstance()->getServerID().c_str());
  request(url, path, PRIVATE_MD5);
}

void UpdateManager::downloadCheckMD5() {
  changState(CHECK_PRIVATE_MD5);
  updateUIInterface();
  const std::string stored = _fileUtils->getStringFromFile(getMD5FilePath(_storagePath));
  const std::string downloaded = _fileUtils->getStringFromFile(_tempStoragePath + PRIVATE_MD5);
  // The texts are compared exactly. A server without a stored digest reads as empty, so any digest
  // that was downloaded leads to the archive. On that path the downloaded digest stays in the temp
  // folder, because decompressRes checks the archive against it.
  if (stored == downloaded) {
    _fileUtils->removeFile(_tempStoragePath + PRIVATE_MD5);
    changState(UPDATE_PRIVATE_END);
    updateUIInterface();
    return;
  }
  downloadPrivateRes();
}

void UpdateManager::downloadPrivateRes() {
  changState(D_PRIVATE_RES);
  updateUIInterface();
  const std::string path = CMgrResource::getInstance()->getCustomPath(PRIVATE_RES);
  _fileUtils->removeFile(path);
  char url[2048];
  std::snprintf(url, sizeof url, "%sphone/ClientData/%s.zip", g_serverturl().c_str(),
                ZrAnimationCache::getInstance()->getServerID().c_str());
  request(url, path, PRIVATE_RES);
}

void UpdateManager::decompressRes(const std::string& path) {
  // Only the first arrival in D_PRIVATE_RES gets through, as the state changes at once.
  if (_updateState != D_PRIVATE_RES) return;
  changState(DECOMPRESS_RES);
  updateUIInterface();
  const std::string digest = _fileUtils->getStringFromFile(_tempStoragePath + PRIVATE_MD5);
  auto* data = new AsyncData{path, digest, false};
  retain();
  engine::AsyncTaskPool::getInstance()->enqueue([data] { extract(data); },
                                                [this, data] {
                                                  decompressResFinished(data);
                                                  release();
                                                });
}

void UpdateManager::decompressResFinished(AsyncData* data) {
  std::unique_ptr<AsyncData> record(data);
  const std::string stored = getMD5FilePath(_storagePath);
  const std::string downloaded = _tempStoragePath + PRIVATE_MD5;
  // The old digest goes first and the new one is written only after a successful extraction. A
  // failed one therefore leaves no stored digest, and the next run fetches the archive again. The
  // state becomes UPDATE_PRIVATE_END either way.
  _fileUtils->removeFile(stored);
  if (record->succeed)
    _fileUtils->writeStringToFile(_fileUtils->getStringFromFile(downloaded), stored);
  _fileUtils->removeFile(downloaded);
  changState(UPDATE_PRIVATE_END);
  updateUIInterface();
}

std::string UpdateManager::getMD5FilePath(const std::string& root) const {
  // One digest file per server id, so changing servers does not compare against another server's
  // archive.
  return root + ZrAnimationCache::getInstance()->getServerID() + ".md5";
}

// ---- the downloader's reports

void UpdateManager::failDownload(const std::string& text) {
  changState(DOWNLOAD_FAIL);
  updateUIInterface();
  engine::logLine("------- Download error [%s] -------", text.c_str());
  // Set before the cancelling, so that an error reported for a cancelled transfer ends at
  // finished() and does not fail a second time.
  _stopped = true;
  // What is still in flight would change nothing.
  _downloader->cancelAll();
}

void UpdateManager::onError(const std::string&, int, const std::string&, const std::string& text) {
  // One failed transfer ends the whole update, whichever step it belongs to.
  if (finished()) return;
  failDownload(text);
}

void UpdateManager::onProgress(double total, double downloaded, const std::string&,
                               const std::string& identifier) {
  if (finished()) return;
  if (identifier == VERSION_ID || identifier == SERVERLLIST_ID || identifier == UPDATELIST_ID ||
      identifier == PRIVATE_MD5)
    return;
  // A transfer's first report only registers it; its bytes count from the second on. With A at 30
  // of 100, B's first report of 10 of 100 gives 30 of 200, 15 %. When B then reports 20, the sum
  // is 50 and the result 25 %.
  double sum = 0;
  auto it = _downloadedSize.find(identifier);
  if (it != _downloadedSize.end()) {
    it->second = downloaded;
    for (const auto& entry : _downloadedSize) sum += entry.second;
  } else {
    for (const auto& entry : _downloadedSize) sum += entry.second;
    _downloadedSize[identifier] = downloaded;
  }
  // A transfer's first reports may not know its size yet: its expected
  // total counts once, when it is first known.
  if (total > 0 && _sizeCounted.insert(identifier).second) _totalSize += total;
  // Without an expected size there is nothing to measure against.
  if (_totalSize <= 0) return;
  _percent = static_cast<float>(sum * 100 / _totalSize);
  updateUIInterface();
}

void UpdateManager::onSuccess(const std::string&, const std::string& path,
                              const std::string& identifier) {
  if (finished()) return;
  engine::logLine("------- Download onSuccess [%s] -------", identifier.c_str());
  if (identifier == VERSION_ID) {
    if (_updateState == D_VERSION) checkVersion();
  } else if (identifier == SERVERLLIST_ID) {
    if (_updateState == D_SERVERLIST) downloadUpdateList();
  } else if (identifier == UPDATELIST_ID) {
    if (_updateState == D_UPDATELIST) checkUpdate();
  } else if (identifier == PRIVATE_MD5) {
    if (_updateState == D_PRIVATE_MD5) downloadCheckMD5();
  } else if (identifier == PRIVATE_RES) {
    // These last two branches pass the path on without a state test, because the methods they call
    // test the state themselves.
    decompressRes(path);
  } else {
    onArchiveArrived(path);
  }
}

// ---- lists and versions

int UpdateManager::checkVersionString(const std::string& first, const std::string& second) {
  const std::vector<int> a = versionParts(first);
  const std::vector<int> b = versionParts(second);
  // Parts compare as numbers and missing ones count as 0: "1.10" is above "1.9", and "1.2" equals
  // "1.2.0".
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const int x = i < a.size() ? a[i] : 0;
    const int y = i < b.size() ? b[i] : 0;
    if (x > y) return 1;
    if (x < y) return -1;
  }
  return 0;
}

std::vector<std::string> UpdateManager::SplitString(const std::string& text,
                                                    const std::string& separators) {
  std::vector<std::string> tokens;
  size_t start = 0;
  while (start <= text.size()) {
    // Each character of separators splits on its own, and empty pieces are dropped: "1..2" gives
    // "1" and "2". At the end of the text start becomes size + 1, which ends the loop.
    size_t end = text.find_first_of(separators, start);
    if (end == std::string::npos) end = text.size();
    if (end > start) tokens.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return tokens;
}

bool UpdateManager::isSafeKey(const std::string& key) {
  // The key becomes a path below the storage folder and has to stay there, outside the temp folder
  // as well. "ui/a.zip" passes; "/a", "../a", "a//b" and "a/" are refused.
  if (key.empty() || key.front() == '/' || key.find('\\') != std::string::npos) return false;
  if (isTaskName(key) || key.compare(0, 5, "temp/") == 0) return false;
  // Every part between the separators must name something: no empty, "."
  // or ".." part, and no part-less trailing separator.
  size_t start = 0;
  while (true) {
    const size_t end = key.find('/', start);
    const std::string part = key.substr(start, end == std::string::npos ? end : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

bool UpdateManager::readUpdateText(std::map<std::string, std::string>& out,
                                   const std::string& text) {
  tinyxml2::XMLDocument doc;
  const tinyxml2::XMLError parsed = doc.Parse(text.data(), text.size());
  // A document with nothing in it parses, it only has no root.
  if (parsed == tinyxml2::XML_ERROR_EMPTY_DOCUMENT) return true;
  if (parsed != tinyxml2::XML_SUCCESS) return false;
  const tinyxml2::XMLElement* root = doc.RootElement();
  if (!root) return true;
  // Element names are not looked at, only the two attributes. When a key occurs twice, the later
  // entry wins.
  for (const tinyxml2::XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
    const char* key = e->Attribute("key");
    const char* md5 = e->Attribute("md5");
    if (!key || !md5) {
      engine::logLine("update list entry at line %d without key or md5 skipped", e->GetLineNum());
      continue;
    }
    out[key] = md5;
  }
  return true;
}

bool UpdateManager::readUpdate(std::map<std::string, std::string>& out, const std::string& path) {
  engine::Bytes bytes;
  std::string why;
  // When reading or parsing fails, the map is left as it was, because entries are added only after
  // the whole text has parsed.
  const bool read = _fileUtils->readWholeFile(path, &bytes, &why);
  const std::string text(bytes.begin(), bytes.end());
  if (!read || !readUpdateText(out, text)) {
    engine::logLine("read xml error[%s]", path.c_str());
    return false;
  }
  return true;
}

bool UpdateManager::saveUpdateList() {
  tinyxml2::XMLDocument doc;
  doc.InsertEndChild(
      doc.NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\""));
  tinyxml2::XMLElement* root = doc.NewElement("root");
  doc.InsertEndChild(root);
  // Writes the merged list, old entries together with new ones, in key order.
  for (const auto& entry : _mapUpdate) {
    tinyxml2::XMLElement* data = doc.NewElement("data");
    data->SetAttribute("key", entry.first.c_str());
    data->SetAttribute("md5", entry.second.c_str());
    root->InsertEndChild(data);
  }
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  // CStrSize counts the terminating NUL, which must not end up in the file.
  const std::string text(printer.CStr(), static_cast<size_t>(printer.CStrSize() - 1));
  return _fileUtils->replaceFile(_curUpdateList, [&](const std::string& tempPath) -> std::string {
    std::ofstream out(tempPath, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closed before the test, so that a failure while flushing the last bytes counts too. The
    // answer is an error text, empty when the write succeeded.
    out.close();
    return out ? "" : "not written";
  });
}
