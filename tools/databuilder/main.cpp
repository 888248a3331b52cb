// databuilder: makes one data table file from SQL, CSV and table file sources.
//
//   databuilder [--plain] [--source-key-env NAME] -o OUT.db [--map MANIFEST.csv]... SOURCE...
//   databuilder -o OUT.dat --keywords LIST.txt | --custom-keywords LIST.txt
//
// A SOURCE ending in ".sql" is run as SQL; "TABLE=FILE.csv" or "FILE.csv"
// (table named after the file) is loaded as a CSV table, and after --map as
// the manifest of a map source (MapSource.h); "FILE.db" is an
// existing table file whose tables are copied: plain SQLite, or encrypted by
// this SQLCipher with the key held in the environment variable NAME. The
// output's key comes from the environment variable GAME_DATA_KEY. Keys are
// taken from the environment so they never show in a process list; --plain
// writes an unencrypted file. The second form writes the word filter's
// keyword file of a plain list, one keyword a line (KeyWords.h).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "commandline/CommandLine.h"
#include "databuilder/DataBuilder.h"
#include "databuilder/KeyWords.h"

namespace {

bool endsWith(const std::string& text, const char* tail) {
  size_t n = std::strlen(tail);
  return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

std::string stem(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name.substr(0, name.rfind('.'));
}

bool addSource(databuilder::DataBuilder& builder, const std::string& source,
               const std::string& sourceKey, bool map) {
  if (!map && endsWith(source, ".db")) {
    if (builder.addDatabase(source, sourceKey)) return true;
    std::fprintf(stderr, "databuilder: %s\n", builder.error().c_str());
    return false;
  }
  std::string path = source;
  std::string table;
  size_t eq = source.find('=');
  if (eq != std::string::npos) {
    table = source.substr(0, eq);
    path = source.substr(eq + 1);
  }
  if (map) {
    bool ok = builder.addMapSource(table.empty() ? stem(path) : table, path);
    if (!ok) std::fprintf(stderr, "databuilder: %s\n", builder.error().c_str());
    return ok;
  }
  std::string text;
  if (!databuilder::readTextFile(path, text)) {
    std::fprintf(stderr, "databuilder: cannot read %s\n", path.c_str());
    return false;
  }
  bool ok = endsWith(path, ".sql") && table.empty()
                ? builder.addSql(text)
                : builder.addCsv(table.empty() ? stem(path) : table, text);
  if (!ok) std::fprintf(stderr, "databuilder: %s: %s\n", path.c_str(), builder.error().c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  bool plain = false;
  std::string sourceKeyEnv;
  std::string out;
  std::vector<std::string> sources;
  std::vector<std::string> maps;
  std::string keyWords;
  std::string customKeyWords;
  CLI::App app{
      "Makes one data table file from SQL, CSV, map and table file sources. The output's "
      "key comes from the environment variable GAME_DATA_KEY.",
      "databuilder"};
  app.add_flag("--plain", plain, "Write an unencrypted file");
  app.add_option("--source-key-env", sourceKeyEnv,
                 "The environment variable holding the key of encrypted SOURCE.db files")
      ->type_name("NAME");
  app.add_option("-o", out, "The table file to write")->required()->type_name("OUT.db");
  app.add_option("--map", maps, "The manifest of a map source")
      ->allow_extra_args(false)
      ->type_name("[TABLE=]MANIFEST.csv");
  app.add_option("SOURCE", sources,
                 "SOURCE.sql, [TABLE=]SOURCE.csv (the table named after the file when no TABLE) "
                 "or SOURCE.db")
      ->type_name("");
  app.add_option("--keywords", keyWords,
                 "Write OUT as the main keyword file (gamekey.dat) of a plain list instead")
      ->type_name("LIST.txt");
  app.add_option("--custom-keywords", customKeyWords,
                 "Write OUT as the custom keyword file (gamekey_custom.dat) of a plain list "
                 "instead")
      ->type_name("LIST.txt");
  const auto keyWordList = [&] { return keyWords.empty() ? customKeyWords : keyWords; };
  app.callback([&] {
    if (keyWordList().empty() && sources.empty() && maps.empty())
      throw CLI::ValidationError("SOURCE", "none given");
    if (!keyWordList().empty() &&
        (!sources.empty() || !maps.empty() || (!keyWords.empty() && !customKeyWords.empty())))
      throw CLI::ValidationError("--keywords", "a keyword file is made of one list alone");
  });
  if (const auto code = commandline::parse(app, argc, argv)) return *code;
  if (!keyWordList().empty()) {
    std::string error;
    if (databuilder::writeKeyWordFile(keyWordList(), out, keyWords.empty(), error)) return 0;
    std::fprintf(stderr, "databuilder: %s\n", error.c_str());
    return 1;
  }
  const char* key = std::getenv("GAME_DATA_KEY");
  if (!plain && (!key || !*key)) {
    std::fprintf(stderr, "databuilder: GAME_DATA_KEY is not set (or pass --plain)\n");
    return 2;
  }
  std::string sourceKey;
  if (!sourceKeyEnv.empty()) {
    const char* value = std::getenv(sourceKeyEnv.c_str());
    if (!value || !*value) {
      std::fprintf(stderr, "databuilder: %s is not set (--source-key-env)\n", sourceKeyEnv.c_str());
      return 2;
    }
    sourceKey = value;
  }
  databuilder::DataBuilder builder;
  for (const auto& source : sources) {
    if (!addSource(builder, source, sourceKey, false)) return 1;
  }
  for (const auto& map : maps) {
    if (!addSource(builder, map, sourceKey, true)) return 1;
  }
  if (!builder.write(out, plain ? "" : key)) {
    std::fprintf(stderr, "databuilder: %s: %s\n", out.c_str(), builder.error().c_str());
    return 1;
  }
  return 0;
}
