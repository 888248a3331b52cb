// The settings file format: the parse rules as a table of cases, what the
// writer writes, what round-trips and what the setter refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "Base/CFGReader.h"
#include "Base/CFGReader2.h"
#include "platform/android/Log.h"
#include "support/TempFolder.h"

namespace {

// Passed as the default, it tells a missing key from a stored value, since no case stores this
// text.
const std::string kAbsent = "<absent>";

// The store read from a file holding exactly these bytes.
CFGReader2 readerOf(const TempFolder& folder, const std::string& bytes) {
  // The same in.cfg is overwritten on each call, so one TempFolder can serve a whole table of
  // cases.
  writeFile(folder.file("in.cfg"), bytes);
  return CFGReader2(folder.file("in.cfg").c_str());
}

std::string valueIn(const CFGReader2& cfg, const std::string& section, const std::string& key) {
  return cfg.get_profile_string(section, key, kAbsent);
}

}  // namespace

// The cases fit a parser that makes cuts. Runs of [ and ] split the text into section names and
// bodies, line feeds split a body into lines, and runs of = split a line into key and value.
// "key=middle=last" gives three pieces and the third is ignored. Nothing is trimmed, so spaces and
// carriage returns stay in keys and values.
TEST(SettingsFile, ParseRules) {
  const struct {
    const char* rule;
    // The file text is a std::string because one case holds a zero byte. That case passes its
    // length, 17, explicitly; built from a plain literal, the text would stop after "k=v\n" and
    // the case would prove nothing.
    std::string file, section, key, value;
  } cases[] = {
      {"plain key", "[S]\nk=v\n", "S", "k", "v"},
      {"no final line feed", "[S]\nk=v", "S", "k", "v"},
      {"blank lines vanish", "[S]\n\n\nk=v\n\n", "S", "k", "v"},
      {"later key wins", "[S]\nk=1\nk=2\n", "S", "k", "2"},
      {"later section replaces", "[A]\nk=1\n[B]\nb=1\n[A]\nx=2\n", "A", "k", kAbsent},
      {"later section keeps its own", "[A]\nk=1\n[A]\nx=2\n", "A", "x", "2"},
      {"other sections stay", "[A]\nk=1\n[B]\nb=1\n[A]\nx=2\n", "B", "b", "1"},
      {"empty value dropped", "[S]\nk=\n", "S", "k", kAbsent},
      {"value ends at its first =", "[S]\nkey=middle=last\n", "S", "key", "middle"},
      {"runs of = are one cut", "[S]\nk==v\n", "S", "k", "v"},
      {"line without =", "[S]\nnoequals\n", "S", "noequals", kAbsent},
      {"only = at the start", "[S]\n=value\n", "S", "value", kAbsent},
      {"= at the start and further on", "[S]\n=k=v\n", "S", "k", "v"},
      {"three bytes are kept", "[S]\na=b\n", "S", "a", "b"},
      {"two bytes are dropped", "[S]\nab\n=c\n", "S", "c", kAbsent},
      {"spaces stay in the key", "[S]\n key = value \n", "S", " key ", " value "},
      {"no key without its spaces", "[S]\n key = value \n", "S", "key", kAbsent},
      {"carriage return stays in the value", "[S]\r\nk=12\r\n", "S", "k", "12\r"},
      {"semicolon line is a key", "[S]\n;c=1\n", "S", ";c", "1"},
      {"hash line is a key", "[S]\n#d=2\n", "S", "#d", "2"},
      {"runs of [ and ] are one cut", "[[S]]\nk=v\n", "S", "k", "v"},
      {"text after a second ] is ignored", "[S]k=v\n]junk=1\n", "S", "junk", kAbsent},
      {"the first ] closes the name", "[S]k=v\n]junk=1\n", "S", "k", "v"},
      {"a zero byte ends the file", std::string("[S]\nk=v\n\0[T]\nx=y\n", 17), "T", "x", kAbsent},
      {"byte-order mark before the first [", "\xEF\xBB\xBF[S]\nk=v\n", "S", "k", "v"},
      {"header at the very end", "[S]\nk=v\n[T]", "S", "k", "v"},
      {"piece of only ]", "[]\n[S]\nk=v\n", "S", "k", "v"},
      {"UTF-8 passes through", "[聊天]\n名字=张三\n", "聊天", "名字", "张三"},
      {"missing section", "[S]\nk=v\n", "X", "k", kAbsent},
      {"empty file", "", "S", "k", kAbsent},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    CFGReader2 cfg = readerOf(folder, c.file);
    EXPECT_EQ(valueIn(cfg, c.section, c.key), c.value) << c.rule;
  }
}

// A null path and a path without a file both leave a usable store in which lookups give the
// default.
TEST(SettingsFile, MissingFileOrNullPathGivesAnEmptyStore) {
  TempFolder folder;
  // The capture has to start before the two constructors run, or a line logged by them would be
  // missed.
  android::LogCapture log;
  CFGReader2 missing(folder.file("none.cfg").c_str());
  CFGReader2 none(nullptr);
  EXPECT_EQ(valueIn(missing, "S", "k"), kAbsent);
  EXPECT_EQ(valueIn(none, "S", "k"), kAbsent);
  EXPECT_TRUE(log.lines().empty());  // a first start has no file: not a failure
}

TEST(SettingsFile, DefaultIsNotStored) {
  TempFolder folder;
  CFGReader2 cfg(nullptr);
  EXPECT_EQ(cfg.get_profile_string("S", "k", "dflt"), "dflt");
  ASSERT_TRUE(cfg.write(folder.file("out.cfg")));
  // An empty store still writes its file, with zero bytes in it. Had the lookup stored "dflt", a
  // section and a key would show up here.
  EXPECT_EQ(readFile(folder.file("out.cfg")), "");
}

// Sections and keys are compared by byte value, not alphabetically: "GameInfoSave" comes before
// "Game_Data_Set" because I (0x49) is below _ (0x5F), capitals come before small letters, and
// bytes from 0x80 up come last. Setting Fps twice leaves one line with the later value.
TEST(SettingsFile, WriterListsSectionsAndKeysInByteOrder) {
  TempFolder folder;
  CFGReader2 cfg(nullptr);
  cfg.set_profile_string("Game_Data_Set", "ScaleMap", "30");
  cfg.set_profile_string("Game_Data_Set", "Fps", "60");
  cfg.set_profile_string("GameInfoSave", "map0", "m01");
  cfg.set_profile_string("Game_Data_Set", "fps", "1");
  cfg.set_profile_string("Game_Data_Set", "\xC3\xA9t\xC3\xA9", "2");
  cfg.set_profile_string("Game_Data_Set", "Fps", "50");
  ASSERT_TRUE(cfg.write(folder.file("out.cfg")));
  EXPECT_EQ(readFile(folder.file("out.cfg")),
            "[GameInfoSave]\nmap0=m01\n"
            "[Game_Data_Set]\nFps=50\nScaleMap=30\nfps=1\n\xC3\xA9t\xC3\xA9=2\n");
}

// A header with nothing under it still creates a section in the store, so the file survives a read
// and a write byte for byte.
TEST(SettingsFile, SectionWithoutKeysIsItsHeaderAloneAndReadsBack) {
  TempFolder folder;
  CFGReader2 cfg = readerOf(folder, "[Empty]\n[S]\nk=v\n");
  ASSERT_TRUE(cfg.write(folder.file("out.cfg")));
  EXPECT_EQ(readFile(folder.file("out.cfg")), "[Empty]\n[S]\nk=v\n");
}

TEST(SettingsFile, WhatCanRoundTripDoes) {
  TempFolder folder;
  // The fixed seed gives the same words on each run, so a failure can be repeated.
  std::mt19937 rng(3);
  // The characters that cut the text, [ ] = and the line feed, are left out. The carriage return
  // is in, so some of these words are refused by the setter and never stored.
  const std::string alphabet = "abcXYZ019_ .,;#-\t\r\xC3\xA9";
  auto word = [&](size_t least) {
    std::string w;
    // The length runs from least to least + 7, so no key or value is empty; an empty value would
    // be lost on reading.
    size_t n = least + rng() % 8;
    while (w.size() < n) w += alphabet[rng() % alphabet.size()];
    return w;
  };
  CFGReader2 cfg(nullptr);
  std::vector<std::array<std::string, 3>> stored;
  for (int i = 0; i < 200; ++i) {
    std::array<std::string, 3> e = {word(1), word(2), word(1)};
    cfg.set_profile_string(e[0], e[1], e[2]);
    stored.push_back(e);
  }
  ASSERT_TRUE(cfg.write(folder.file("a.cfg")));
  CFGReader2 back(folder.file("a.cfg").c_str());
  // The expected value comes from cfg, not from e[2]: a triple may have been refused for its
  // carriage return, or overwritten by a later one with the same section and key. Both stores must
  // then give the same answer, which may be kAbsent.
  for (const auto& e : stored)
    EXPECT_EQ(valueIn(back, e[0], e[1]), valueIn(cfg, e[0], e[1])) << e[0] << "/" << e[1];
  // Sorted output makes the comparison of bytes meaningful: the same store gives the same file.
  ASSERT_TRUE(back.write(folder.file("b.cfg")));
  EXPECT_EQ(readFile(folder.file("b.cfg")), readFile(folder.file("a.cfg")));
}

// Any text, once read, writes a file that reads back to the same store.
TEST(SettingsFile, ArbitraryTextSettlesAfterOneReading) {
  TempFolder folder;
  std::mt19937 rng(21);
  // Mostly characters with a meaning in the format, so the random texts are full of stray
  // brackets, empty values and broken headers.
  const std::string alphabet = "[]=\n\r ;#abAB\xC3";
  for (int i = 0; i < 200; ++i) {
    std::string text;
    size_t n = rng() % 200;
    while (text.size() < n) text += alphabet[rng() % alphabet.size()];
    CFGReader2 first = readerOf(folder, text);
    ASSERT_TRUE(first.write(folder.file("a.cfg")));
    CFGReader2 second(folder.file("a.cfg").c_str());
    ASSERT_TRUE(second.write(folder.file("b.cfg")));
    // The text itself is not compared with a.cfg, because the first reading may drop or cut parts
    // of it. Only what is left after that reading has to stay the same.
    EXPECT_EQ(readFile(folder.file("b.cfg")), readFile(folder.file("a.cfg"))) << text;
  }
}

// The setter accepts these values and the loss comes on reading: "k=a=b" is cut into k, a and b,
// and the b is ignored, while a bracket ends the section's body right after the a.
TEST(SettingsFile, WhatCannotRoundTripIsLost) {
  const struct {
    const char* what;
    std::string key, value, readBack;
  } cases[] = {
      {"empty value", "k", "", kAbsent},
      {"value with =", "k", "a=b", "a"},
      {"value with ]", "k", "a]b", "a"},
      {"value with [", "k", "a[b", "a"},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    CFGReader2 cfg(nullptr);
    cfg.set_profile_string("S", c.key, c.value);
    ASSERT_TRUE(cfg.write(folder.file("out.cfg")));
    EXPECT_EQ(valueIn(CFGReader2(folder.file("out.cfg").c_str()), "S", c.key), c.readBack)
        << c.what;
  }
}

// Written out, a line break or a NUL would end its line, or the whole file,
// early: the setter refuses them and keeps what was stored.
TEST(SettingsFile, LineBreaksAndNulsAreRefusedBySetter) {
  // The explicit length keeps the NUL and the b; without it the string would be just "a".
  const std::string nul("a\0b", 3);
  // The log shows a control character as a question mark, so "k\r" appears as "k?" and the message
  // stays on one line. The expected texts are only parts of the logged line.
  const struct {
    std::string section, key, value, logged;
  } cases[] = {
      {"S", "k", "a\nb", "refused setting [S] k: a line feed, carriage return or NUL in its value"},
      {"S", "k", "a\rb", "[S] k: a line feed, carriage return or NUL in its value"},
      {"S", "k", nul, "[S] k: a line feed, carriage return or NUL in its value"},
      {"S", "k\r", "v", "[S] k?: a line feed, carriage return or NUL in its key"},
      {"S", nul, "v", "[S] a?b: a line feed, carriage return or NUL in its key"},
      {nul, "k", "v", "[a?b] k: a line feed, carriage return or NUL in its section"},
  };
  for (const auto& c : cases) {
    CFGReader2 cfg(nullptr);
    // Stored first, so that a refused value can be seen to leave the earlier one in place.
    cfg.set_profile_string("S", "k", "before");
    android::LogCapture log;
    cfg.set_profile_string(c.section, c.key, c.value);
    EXPECT_EQ(log.count(c.logged), 1u) << c.logged;
    EXPECT_EQ(log.lines().size(), 1u) << c.logged;
    EXPECT_EQ(cfg.get_profile_string("S", "k", kAbsent), "before") << c.logged;
    // When only the value is bad, the pair is the one stored above and still reads "before". With
    // a bad key or section, the lookup must find nothing.
    EXPECT_EQ(cfg.get_profile_string(c.section, c.key, kAbsent),
              c.section == "S" && c.key == "k" ? "before" : kAbsent)
        << c.logged;
  }
}

// The file holds "[S]\na=x]y\nb=...\n[T]\nc=1\n". The bracket after x ends the body of S, and what
// follows is skipped up to the next [, so b is lost with the y while T is read as usual.
TEST(SettingsFile, BracketInAValueCutsOffTheRestOfItsSection) {
  TempFolder folder;
  CFGReader2 cfg(nullptr);
  cfg.set_profile_string("S", "a", "x]y");
  cfg.set_profile_string("S", "b", "kept only before the bracket");
  cfg.set_profile_string("T", "c", "1");
  ASSERT_TRUE(cfg.write(folder.file("out.cfg")));
  CFGReader2 back(folder.file("out.cfg").c_str());
  EXPECT_EQ(valueIn(back, "S", "a"), "x");
  EXPECT_EQ(valueIn(back, "S", "b"), kAbsent);
  EXPECT_EQ(valueIn(back, "T", "c"), "1");
}

// The writer works through a file named like the target plus ".tmp"; after a successful write only
// the target may remain.
TEST(SettingsFile, WriteLeavesNoTemporaryFileBehind) {
  TempFolder folder;
  CFGReader2 cfg(nullptr);
  cfg.set_profile_string("S", "k", "v");
  ASSERT_TRUE(cfg.write(folder.file("out.cfg")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("out.cfg.tmp")));
  EXPECT_EQ(readFile(folder.file("out.cfg")), "[S]\nk=v\n");
}

// A write that was interrupted can leave half a .tmp beside a complete settings file. The reader
// must keep to the complete one, and the next write must succeed although the .tmp already exists.
TEST(SettingsFile, LeftoverTemporaryFileIsNotRead) {
  TempFolder folder;
  const std::string path = folder.file("ClientConfig.cfg");
  writeFile(path, "[S]\nk=old\n");
  writeFile(path + ".tmp", "[S]\nk=half-writ");
  CFGReader2 cfg(path.c_str());
  EXPECT_EQ(valueIn(cfg, "S", "k"), "old");
  cfg.set_profile_string("S", "k", "new");
  ASSERT_TRUE(cfg.write(path));
  EXPECT_EQ(readFile(path), "[S]\nk=new\n");
}

// Section and key must match together: Scene is known under Art but gives the default under Audio.
// Script is the odd entry, as its folder does not start with its section name.
TEST(FolderTable, KnowsEveryResourceFolder) {
  const struct {
    const char *section, *key, *folder;
  } cases[] = {
      {"Art", "Effect", "Art/Effect/"},
      {"Art", "Monster", "Art/Monster/"},
      {"Art", "Gather", "Art/Gather/"},
      {"Art", "Role", "Art/Role/"},
      {"Art", "Scene", "Art/Scene/"},
      {"Art", "UI", "Art/UI/"},
      {"Art", "NPC", "Art/NPC/"},
      {"Art", "ICON", "Art/ICON/"},
      {"Art", "Weapon", "Art/Weapon/"},
      {"Art", "Show", "Art/Show/"},
      {"Art", "Rider", "Art/Rider/"},
      {"Audio", "Background", "Audio/Background/"},
      {"Audio", "SoundEft", "Audio/SoundEft/"},
      {"Scheme", "Script", "Script/"},
      {"Art", "Sound", "dflt"},
      {"Audio", "Scene", "dflt"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CFGReader::instance()->get_profile_string(c.section, c.key, "dflt"), c.folder);
  EXPECT_EQ(CFGReader::instance()->get_profile_custom_string("Art", "UI", ""), "custom/Art/UI/");
}

// The delimiters are a set of single characters, so "|;" cuts "1|2;3" at both. With no delimiters
// the whole text is one field.
TEST(FolderTable, TokenizeDropsEmptyFieldsAndAppends) {
  const struct {
    const char *text, *delimiters;
    std::vector<std::string> fields;
  } cases[] = {
      {"a,b,c", ",", {"a", "b", "c"}},
      {",,a,,b,", ",", {"a", "b"}},
      {"1|2;3", "|;", {"1", "2", "3"}},
      {"", ",", {}},
      {",,,", ",", {}},
      {"abc", "", {"abc"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> out;
    CFGReader::tokenize(c.text, c.delimiters, out);
    EXPECT_EQ(out, c.fields) << c.text;
  }
  // Results are added behind what the vector already holds, so a caller that reuses a vector has
  // to clear it first.
  std::vector<std::string> out = {"kept"};
  CFGReader::tokenize("x y", " ", out);
  EXPECT_EQ(out, (std::vector<std::string>{"kept", "x", "y"}));
}
