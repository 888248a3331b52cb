/*
 * Keeps the load requests in order and passes navigations and load failures to whichever callbacks
 * are set, allowing navigation when there is none.
 */
#include "platform/engine/ui/WebView.h"

#include "platform/engine/base/Ref.h"

namespace engine::ui {

WebView* WebView::create() { return engine::create<WebView>(); }

void WebView::loadURL(const std::string& url) { m_loaded.push_back(url); }

bool WebView::navigate(const std::string& url) { return m_onStart ? m_onStart(this, url) : true; }

void WebView::failLoading(const std::string& url) {
  if (m_onFail) m_onFail(this, url);
}

}  // namespace engine::ui
