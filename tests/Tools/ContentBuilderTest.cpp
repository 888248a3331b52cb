// The content builder's command line makes what the content server serves:
// an archive the zip command reads, its digest as md5sum gives it, an
// update list and a version file in the layouts the hot update reads.
#include <gtest/gtest.h>

#include <string>

#include "BuildSettings.h"
#include "support/Command.h"
#include "support/TempFolder.h"

namespace {

// The arguments reach a shell as they stand, so callers quote paths that could hold spaces or
// other special characters.
std::string contentbuilder(const std::string& args) {
  return runCommand(std::string(build_settings::kBinaryDir) +
                    "/tools/contentbuilder/contentbuilder " + args);
}

}  // namespace

// One archive made by the first command feeds the next two, so a wrong archive also shows in the
// digest and list checks.
TEST(ContentBuilder, WritesTheContentServersFiles) {
  TempFolder folder("content");
  folder.write("src/Script/PublicLoad.lua", "print('public')\n");
  folder.write("src/DB/a.db", std::string(5000, 'a'));
  const std::string zip = folder.file("public.zip");
  // Names in the archive are relative to the folder given here: src/DB/a.db becomes DB/a.db.
  contentbuilder("archive " + shellQuoted(zip) + " " + shellQuoted(folder.file("src")));
  // The listing has DB before Script although Script was written first, and holds no line for
  // either folder.
  EXPECT_EQ(runCommand("unzip -Z1 " + shellQuoted(zip)), "DB/a.db\nScript/PublicLoad.lua\n");
  EXPECT_EQ(runCommand("unzip -p " + shellQuoted(zip) + " Script/PublicLoad.lua"),
            "print('public')\n");
  // md5sum prints 32 hex digits and then the file name, so the cut keeps the digest alone.
  const std::string md5 = runCommand("md5sum " + shellQuoted(zip)).substr(0, 32);

  contentbuilder("digest " + shellQuoted(folder.file("1.md5")) + " " + shellQuoted(zip));
  // The digest file holds the 32 digits with no newline after them.
  EXPECT_EQ(readFile(folder.file("1.md5")), md5);

  // Items are given as key=file with b/public.zip first, yet the list must come out ordered by
  // key, a.zip first.
  contentbuilder("list " + shellQuoted(folder.file("update.xml")) +
                 " b/public.zip=" + shellQuoted(zip) + " a.zip=" + shellQuoted(zip));
  EXPECT_EQ(readFile(folder.file("update.xml")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<root>\n"
            "    <data key=\"a.zip\" md5=\"" +
                md5 +
                "\"/>\n"
                "    <data key=\"b/public.zip\" md5=\"" +
                md5 + "\"/>\n</root>\n");

  // The id is given as 7 and comes out as the JSON string "7", not as a number.
  contentbuilder("version " + shellQuoted(folder.file("v.json")) +
                 " --version 1.2.0 --serverlisturl http://127.0.0.1/serverlist.xml --id 7");
  EXPECT_EQ(readFile(folder.file("v.json")),
            "{\"version\":\"1.2.0\",\"serverlisturl\":\"http://127.0.0.1/serverlist.xml\","
            "\"id\":\"7\"}");
}
