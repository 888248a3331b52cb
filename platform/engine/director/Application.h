// The application object: the game derives from it and the platform calls
// its hooks. The Linux host creates it before the view, then asks for the
// context attributes, reports the launch, and later the moves to the
// background and back, in that order. There is one at a time.
// Opening an address and the system message box are recorded: nothing
// leaves the process, and neither blocks.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Application {
 public:
  struct MessageBoxRecord {
    std::string message;
    std::string title;
  };

  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The application that exists now, or null.
  static Application* getInstance();

  virtual void initGLContextAttrs();
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;

  bool openURL(const std::string& url);
  const std::vector<std::string>& getOpenedURLs() const { return m_openedURLs; }

 private:
  std::vector<std::string> m_openedURLs;
};

// The system message box: shown without waiting; recorded and logged.
void MessageBox(const std::string& message, const std::string& title);
std::vector<Application::MessageBoxRecord> getShownMessageBoxes();
void clearShownMessageBoxes();

}  // namespace engine
