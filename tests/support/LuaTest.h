// The test fixture of the script host: a fresh Lua state per test, the
// script key from the build settings, and two search folders: the checked-in
// fixtures (tests/Script/fixtures) and a temporary folder for scripts a test
// writes itself.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/DataKey.h"
#include "BuildSettings.h"
#include "Script/LuaControl.h"
#include "Tools/AesTool.h"
#include "platform/engine/FileUtils.h"
#include "support/TempFolder.h"

class LuaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setSqliteKey(build_settings::kDataKey);
    LuaControl::DestroyInstance();
    lua = LuaControl::GetInstance();
    lua->SetDecryptKey(getSqliteKey());
    L = lua->GetLuaState();
    m_savedPaths = files()->getSearchPaths();
    files()->setSearchPaths(
        {std::string(build_settings::kSourceDir) + "/tests/Script/fixtures/", folder.path()});
  }

  void TearDown() override {
    files()->setSearchPaths(m_savedPaths);
    LuaControl::DestroyInstance();
  }

  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

  // Runs a chunk of Lua; fails the test with the message on an error.
  void run(const std::string& code) {
    if (luaL_dostring(L, code.c_str()) != 0) {
      ADD_FAILURE() << lua_tostring(L, -1);
      lua_pop(L, 1);
    }
  }

  // A Lua expression's value as text, as tostring gives it.
  std::string eval(const std::string& expression) {
    run("__eval = tostring(" + expression + ")");
    lua_getglobal(L, "__eval");
    std::string value = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    return value;
  }

  static std::string enciphered(std::string bytes) {
    AesTool::EncryptBuff(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
    return bytes;
  }

  TempFolder folder;
  LuaControl* lua = nullptr;
  lua_State* L = nullptr;

 private:
  std::vector<std::string> m_savedPaths;
};
