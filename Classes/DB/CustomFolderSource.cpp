// The registered custom-folder source, with a stand-in until there is one.
#include "DB/CustomFolderSource.h"

#include <atomic>

#include "Base/MissingSource.h"

namespace {

// Answers custom-folder questions from the registered source, or from a fixed fallback without a
// folder while the shared atomic pointer is null.
class NoCustomFolder : public CustomFolderSource {
 public:
  std::string getCustomPath(const std::string& name) const override { return name; }
  std::string getCustomDBPath() const override { return {}; }
  int getCustomID() const override { return 0; }
};

std::atomic<const CustomFolderSource*> g_source{nullptr};

MissingSource g_missing("CustomFolderSource",
                        "no custom folder: every table from the shared data folder");

}  // namespace

void setCustomFolderSource(const CustomFolderSource* source) {
  g_source = source;
  g_missing.rearm();
}

const CustomFolderSource& customFolderSource() {
  static const NoCustomFolder none;
  // The pointer is read once into a local, so unregistering on another thread cannot make it null
  // between the test and the return.
  if (const CustomFolderSource* source = g_source) return *source;
  g_missing.note();
  return none;
}
