// A later application replaces the current one as the instance; destroying
// the current one clears it.
#include "platform/engine/director/Application.h"

#include <mutex>

#include "platform/android/Log.h"
#include "platform/engine/base/EngineLog.h"

namespace engine {
namespace {

Application* g_application = nullptr;
std::mutex g_boxesMutex;
std::vector<Application::MessageBoxRecord> g_boxes;

}  // namespace

Application::Application() { g_application = this; }

Application::~Application() {
  if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

void Application::initGLContextAttrs() {}

bool Application::openURL(const std::string& url) {
  if (url.empty()) return false;
  // Not logged: recharge addresses carry a signed query.
  m_openedURLs.push_back(url);
  return true;
}

void MessageBox(const std::string& message, const std::string& title) {
  android::log_print(android::LogPriority::Info, kLogTag, "message box [%s] %s", title.c_str(),
                     message.c_str());
  std::lock_guard<std::mutex> lock(g_boxesMutex);
  g_boxes.push_back({message, title});
}

std::vector<Application::MessageBoxRecord> getShownMessageBoxes() {
  std::lock_guard<std::mutex> lock(g_boxesMutex);
  return g_boxes;
}

void clearShownMessageBoxes() {
  std::lock_guard<std::mutex> lock(g_boxesMutex);
  g_boxes.clear();
}

}  // namespace engine
