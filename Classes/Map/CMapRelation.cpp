// The graph's operations over items that only the add operations create,
// and the information file's read. The name becomes part of a path, so it
// must be one plain file name; the cache is written under the writable
// path, which the game searches, and never beside the packaged files.
#include "Map/CMapRelation.h"

#include "Base/StringHelpers.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"

namespace {

constexpr const char* kTag = "CMapRelation";
constexpr const char* kSceneFolder = "Art//Scene//";
constexpr size_t kMaxMapName = 64;

// The length counts bytes, from 1 to 64. A zero byte is refused because the path would end there
// wherever it is read as a C string.
bool isPlainMapName(const std::string& name) {
  return !name.empty() && name.size() <= kMaxMapName && name != "." && isPlainName(name) &&
         name.find('\0') == std::string::npos;
}

// The dictionary of a file found through the search paths; none when there
// is no such file or it is not a plist dictionary.
std::optional<engine::ValueMap> dictionaryOf(const std::string& file) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string path = files->fullPathForFilename(file);
  if (path.empty()) return std::nullopt;
  const engine::Bytes data = files->getDataFromFile(path);
  // The flag tells a valid but empty dictionary, which is returned, from data that failed to
  // parse, which gives none.
  bool parsed = false;
  engine::ValueMap dictionary =
      files->getValueMapFromData(reinterpret_cast<const char*>(data.data()), data.size(), &parsed);
  if (!parsed) return std::nullopt;
  return dictionary;
}

}  // namespace

std::map<std::string, int> stuMapRelationItem::gMapRelationLock;

void stuMapRelationItem::addParentNode(stuMapRelationItem* item) {
  // Keyed by name, so a second parent of the same name replaces the first. The pointer is not
  // owned, so the parent must outlive its entry here.
  if (item) _mapParent[item->_name] = item;
}

void stuMapRelationItem::addTransNode(const std::string& name, const CCMapPoint& lowerLeft,
                                      const CCMapPoint& upperRight) {
  if (name.empty() || _mapTrans.contains(name)) return;
  _mapTrans[name] = std::make_unique<stuMapRelationObject>(
      stuMapRelationObject{false, 0, name, lowerLeft, upperRight, this});
}

stuMapRelationObject* stuMapRelationItem::addNPCNode(int id, const CCMapPoint& tile) {
  if (id < 1) return nullptr;
  // Indexing makes an empty slot for a new id, filled just below. A known id keeps its first tile,
  // and the new one is ignored.
  std::unique_ptr<stuMapRelationObject>& node = _mapObject[id];
  if (!node) {
    node = std::make_unique<stuMapRelationObject>(
        stuMapRelationObject{true, id, "", tile, tile, this});
  }
  return node.get();
}

stuMapRelationObject* stuMapRelationItem::searchNpcForID(int id) const {
  auto found = _mapObject.find(id);
  return found == _mapObject.end() ? nullptr : found->second.get();
}

stuMapRelationObject* stuMapRelationItem::searchTransForName(const std::string& name) const {
  auto found = _mapTrans.find(name);
  return found == _mapTrans.end() ? nullptr : found->second.get();
}

void stuMapRelationItem::setLockMap(const std::string& name) { gMapRelationLock[name] = 1; }

bool stuMapRelationItem::isLockMap(const std::string& name) {
  return gMapRelationLock.contains(name);
}

stuMapRelationItem* stuMapRelationItem::searchParentForName(const std::string& name, bool grandpa,
                                                            bool bRoot) {
  // Only the outermost call resets. Clearing the table here on a nested call would forget the
  // visited maps, and a link left on the destination by an earlier search would lead the walk in
  // searchMapPath past it.
  if (bRoot) {
    gMapRelationLock.clear();
    _pChildItem = nullptr;
  }
  // Marked before any parent is entered, so maps that are each other's parents don't recurse
  // forever.
  setLockMap(_name);
  auto found = _mapParent.find(name);
  if (found != _mapParent.end()) {
    // The link points towards the destination. If C is entered from B and B from A, searching for
    // A from C sets B's link to C and A's link to B.
    found->second->_pChildItem = this;
    return found->second;
  }
  // Without grandpa only the direct parents count.
  if (!grandpa) return nullptr;
  for (const auto& [parentName, parent] : _mapParent) {
    if (isLockMap(parentName)) continue;
    // Set before descending, because the deeper call sees only its own parents. A branch that
    // fails keeps its links, but the walk from the found map follows only the successful chain.
    parent->_pChildItem = this;
    if (stuMapRelationItem* result = parent->searchParentForName(name, true, false)) return result;
  }
  return nullptr;
}

CMapRelation* CMapRelation::getHinstance() {
  static CMapRelation graph;
  return &graph;
}

stuMapRelationItem* CMapRelation::searchMapForName(const std::string& name) const {
  auto found = _mapMapRelation.find(name);
  return found == _mapMapRelation.end() ? nullptr : found->second.get();
}

stuMapRelationObject* CMapRelation::searchNPCForMapAndID(const std::string& map, int id) const {
  const stuMapRelationItem* item = searchMapForName(map);
  return item ? item->searchNpcForID(id) : nullptr;
}

stuMapRelationObject* CMapRelation::seatchNPCForID(int id) const {
  auto found = _mapObjectAll.find(id);
  return found == _mapObjectAll.end() ? nullptr : found->second;
}

bool CMapRelation::searchMapPath(std::vector<stuMapRelationItem*>& out, const std::string& start,
                                 const std::string& end) const {
  stuMapRelationItem* last = searchMapForName(end);
  if (!last) return false;
  // The search runs from the end map back to the start, and the child links then lead forwards, so
  // no reversal is needed: for A, B, C the walk appends A, then B, then C.
  for (stuMapRelationItem* q = last->searchParentForName(start, true, true); q;
       q = q->_pChildItem) {
    out.push_back(q);
  }
  return !out.empty();
}

std::optional<engine::ValueMap> CMapRelation::readMapInfo(const std::string& name) const {
  if (!isPlainMapName(name)) {
    android::log_print(android::LogPriority::Error, kTag, "readMapInfo: not a map name [%.*s]",
                       static_cast<int>(kMaxMapName), name.c_str());
    return std::nullopt;
  }
  const std::string cache = std::string(kSceneFolder) + name + ".map";
  // A readable cache wins, and the ".zmp" is not looked at, so a changed ".zmp" shows only once
  // the cache is gone or no longer parses.
  if (auto cached = dictionaryOf(cache)) return cached;
  std::optional<engine::ValueMap> info = dictionaryOf(std::string(kSceneFolder) + name + ".zmp");
  if (!info) return std::nullopt;
  // Removed before both the write and the return, so the first read gives the same reduced
  // dictionary as later reads from the cache.
  info->erase("Layers");
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string folder = files->getWritablePath() + "Art/Scene/";
  // A failed write costs only the cache: the caller still gets the dictionary, and the next call
  // tries the ".zmp" again if no cache is found.
  if (!files->createDirectory(folder) ||
      !files->writeValueMapToFile(*info, folder + name + ".map")) {
    android::log_print(android::LogPriority::Error, kTag, "%s: cache not written", cache.c_str());
  }
  return info;
}
