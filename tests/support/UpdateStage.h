// A content server with nothing new for the hot update: the test server's
// HTTP side on a folder of its own with the app's version file (the
// installed version, this server's server list), a server list, an empty
// update list and an empty digest for the selected server, which equals a
// digest never stored. The download settings point at it while it lives.
// Link testserver.
#pragma once

#include <filesystem>
#include <string>

#include "GameLogic/ZrAnimationCache.h"
#include "Texture/DownloadSettings.h"
#include "Utils/Uitls.h"
#include "support/TempFolder.h"
#include "testserver/HttpServer.h"

class UpdateStage {
 public:
  explicit UpdateStage(const std::string& gameId = "") : m_settings(getDownloadSettings()) {
    if (!server.start(folder.path())) ADD_FAILURE() << "the content server did not start";
    const Uitls* uitls = Uitls::shareHinstance();
    folder.write("PhoneVersion/" + uitls->applicationId() + ".json",
                 "{\"version\":\"" + uitls->getVersionPhone() + "\",\"serverlisturl\":\"" +
                     server.url("/serverlist.xml") + "\",\"id\":\"" + gameId + "\"}");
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
  UpdateStage(const UpdateStage&) = delete;
  UpdateStage& operator=(const UpdateStage&) = delete;

  TempFolder folder{"content"};
  testserver::HttpServer server;

 private:
  DownloadSettings m_settings;
};
