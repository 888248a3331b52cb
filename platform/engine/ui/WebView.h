// The in-app web view. Nothing is shown or fetched on Linux: the view is a
// node that records the addresses it was asked to load, and tests play a
// navigation (asking the start callback whether it may go on) or a load
// failure (reported to the failure callback) as the page would.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/nodes/Node.h"

namespace engine::ui {

class WebView : public Node {
 public:
  using StartCallback = std::function<bool(WebView* view, const std::string& url)>;
  using FailCallback = std::function<void(WebView* view, const std::string& url)>;

  static WebView* create();

  void loadURL(const std::string& url);
  const std::vector<std::string>& getLoadedURLs() const { return m_loaded; }

  void setOnShouldStartLoading(StartCallback callback) { m_onStart = std::move(callback); }
  void setOnDidFailLoading(FailCallback callback) { m_onFail = std::move(callback); }
  bool hasStartCallback() const { return static_cast<bool>(m_onStart); }
  bool hasFailCallback() const { return static_cast<bool>(m_onFail); }

  // A navigation to the address: whether the page may load it (yes without
  // a start callback).
  bool navigate(const std::string& url);
  // The page failed to load the address.
  void failLoading(const std::string& url);

 private:
  std::vector<std::string> m_loaded;
  StartCallback m_onStart;
  FailCallback m_onFail;
};

}  // namespace engine::ui
