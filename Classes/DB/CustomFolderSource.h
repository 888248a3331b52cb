// What the data tables and the packages need from the chosen server's
// custom folder, as one narrow interface that the folder's owner implements
// and registers at start-up. Until one is registered there is no custom
// folder: every table comes from the shared data folder, there is no custom
// resource index and the custom id is 0.
#pragma once

#include <string>

class CustomFolderSource {
 public:
  virtual ~CustomFolderSource() = default;
  // The custom folder + name once a custom folder is set, else the name.
  virtual std::string getCustomPath(const std::string& name) const = 0;
  // The custom database folder (ending with '/'), which holds the server's
  // own resource index; empty until a server was chosen.
  virtual std::string getCustomDBPath() const = 0;
  // The chosen server's number, which names its custom packages' folder;
  // 0 until a server was chosen.
  virtual int getCustomID() const = 0;
};

// Registration; nullptr unregisters. The registered object must outlive its
// use, loader threads included.
void setCustomFolderSource(const CustomFolderSource* source);
// Never none: without a registered source, one without a custom folder
// answers.
const CustomFolderSource& customFolderSource();
