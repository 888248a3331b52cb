// A content server with nothing new for the hot update: the test server's
// HTTP side on a folder of its own with the app's version file (the
// installed version, this server's server list), a server list, an empty
// update list and an empty digest for the selected server, which equals a
// digest never stored. The download settings point at it while it lives.
// Link testserver.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "GameLogic/ZrAnimationCache.h"
#include "Texture/DownloadSettings.h"
#include "Utils/Uitls.h"
#include "support/TempFolder.h"
#include "testserver/HttpServer.h"

class UpdateStage {
 public:
  struct Setup {
    std::string gameId;
    // The app this process runs when empty.
    std::string applicationId;
    std::string version;
    // Files copied into the folder first (another content server's).
    std::string from;
    std::chrono::milliseconds trickleGap = testserver::HttpServer::kTrickleGap;
  };

  explicit UpdateStage(const std::string& gameId = "") : UpdateStage(withGame(gameId)) {}
  explicit UpdateStage(const Setup& setup) : m_settings(getDownloadSettings()) {
    if (!setup.from.empty())
      std::filesystem::copy(setup.from, folder.path(), std::filesystem::copy_options::recursive);
    server.setTrickleGap(setup.trickleGap);
    if (!server.start(folder.path())) ADD_FAILURE() << "the content server did not start";
    const Uitls* uitls = Uitls::shareHinstance();
    const std::string app =
        setup.applicationId.empty() ? uitls->applicationId() : setup.applicationId;
    const std::string version = setup.version.empty() ? uitls->getVersionPhone() : setup.version;
    folder.write("PhoneVersion/" + app + ".json",
                 "{\"version\":\"" + version + "\",\"serverlisturl\":\"" +
                     server.url("/serverlist.xml") + "\",\"id\":\"" + setup.gameId + "\"}");
    folder.write("serverlist.xml", "<servers/>");
    folder.write("public/phone/update.xml", "<root/>");
    folder.write("phone/ClientData/" + ZrAnimationCache::getInstance()->getServerID() + ".md5", "");
    DownloadSettings settings = m_settings;
    settings.contentServer = server.url("/");
    setDownloadSettings(settings);
  }
  ~UpdateStage() {
    server.stop();
    setDownloadSettings(m_settings);
  }
  static Setup withGame(const std::string& gameId) {
    Setup setup;
    setup.gameId = gameId;
    return setup;
  }
  UpdateStage(const UpdateStage&) = delete;
  UpdateStage& operator=(const UpdateStage&) = delete;

  TempFolder folder{"content"};
  testserver::HttpServer server;

 private:
  DownloadSettings m_settings;
};
