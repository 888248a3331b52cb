// A window test with the rich text's faces faked and the two item types
// its links and slots name (5 "Sword", 7 "Bow").
#pragma once

#include <utility>

#include "GameLogic/PackageManager.h"
#include "support/ItemCatalogue.h"
#include "support/RichTextFakes.h"
#include "support/UiTest.h"

class RichTextTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    setRichTextRoles(&roles);
    setRichTextMaps(&maps);
    for (auto [id, name] : {std::pair{5, "Sword"}, std::pair{7, "Bow"}}) {
      ItemTypeData prototype;
      prototype._typeid = id;
      prototype.name = name;
      testitems::addItemType(prototype);
    }
  }
  void TearDown() override {
    setRichTextRoles(nullptr);
    setRichTextMaps(nullptr);
    UiTest::TearDown();
  }

  FakeRichTextRoles roles;
  FakeRichTextMaps maps;
};
