// The registered custom-folder source, with a stand-in until there is one.
#include "DB/CustomFolderSource.h"

#include <atomic>

namespace {

class NoCustomFolder : public CustomFolderSource {
 public:
  std::string getCustomPath(const std::string& name) const override { return name; }
  std::string getCustomDBPath() const override { return {}; }
  int getCustomID() const override { return 0; }
};

std::atomic<const CustomFolderSource*> g_source{nullptr};

}  // namespace

void setCustomFolderSource(const CustomFolderSource* source) { g_source = source; }

const CustomFolderSource& customFolderSource() {
  static const NoCustomFolder none;
  const CustomFolderSource* source = g_source;
  return source ? *source : none;
}
