// Plays a content server with nothing new for the update scene's hot update:
// every task its downloader was asked for and not answered yet gets the
// answer that moves the update on (the installed version, no server list
// address needed, an empty update list, the stored private digest).
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "GameUI/Scene/UpdateScene.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/network/Downloader.h"
#include "support/TempFolder.h"

class UpdateStage {
 public:
  // The version file's body.
  std::string version = "{}";

  // Answers what is outstanding; true when something was answered.
  bool answer(UpdateScene* scene) {
    UpdateManager* manager = scene->getUpdateManager();
    engine::network::Downloader* downloader = manager->downloader();
    bool any = false;
    for (size_t i = m_answered.count(downloader) ? m_answered[downloader] : 0;
         i < downloader->requested().size(); ++i) {
      const engine::network::DownloadTask task = downloader->requested()[i];
      m_answered[downloader] = i + 1;
      std::string body;
      if (task.identifier == "version.xml") body = version;
      if (task.identifier == "serverlist.xml") body = "<servers/>";
      if (task.identifier == "update.xml") body = "<root/>";
      if (task.identifier == "PRIVATE.MD5")
        body = engine::FileUtils::getInstance()->getStringFromFile(
            manager->getMD5FilePath(engine::FileUtils::getInstance()->getWritablePath()));
      std::filesystem::create_directories(std::filesystem::path(task.storagePath).parent_path());
      writeFile(task.storagePath, body);
      downloader->onFileTaskSuccess(task);
      any = true;
    }
    return any;
  }
  // Answers until nothing more is asked.
  void settle(UpdateScene* scene) {
    while (answer(scene)) {
    }
  }

 private:
  std::map<const engine::network::Downloader*, size_t> m_answered;
};
