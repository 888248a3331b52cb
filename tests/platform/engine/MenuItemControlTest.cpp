// The sprite menu item: which of its three images shows when it is
// selected, unselected and disabled, and its size.
#include <gtest/gtest.h>

#include "ControlFixtures.h"
#include "platform/engine/ui/MenuItemSprite.h"

using namespace engine;
using namespace controls;

namespace {

using MenuItems = EngineTest;

// The texture reference made here is dropped once the sprite has been built from it, which leaves
// the sprite to keep the texture alive.
Sprite* image(int w, int h) {
  Texture2D* texture = makeTexture(w, h);
  Sprite* s = Sprite::createWithTexture(texture);
  texture->release();
  return s;
}

// The flags stand in the order normal, selected, disabled. An image the item lacks counts as not
// shown, so a null pointer and a hidden node both read as false.
std::vector<bool> shown(const MenuItemSprite* item) {
  std::vector<bool> out;
  for (const Node* n : {item->getNormalImage(), item->getSelectedImage(), item->getDisabledImage()})
    out.push_back(n && n->isVisible());
  return out;
}

using Shown = std::vector<bool>;

TEST_F(MenuItems, EachStateShowsItsImageAndUnselectedShowsTheNormalOne) {
  MenuItemSprite* item = MenuItemSprite::create(image(40, 30), image(40, 30), image(40, 30));
  EXPECT_EQ(item->getContentSize(), Size(40, 30));
  EXPECT_EQ(item->getNormalImage()->getParent(), item);
  EXPECT_EQ(item->getNormalImage()->getAnchorPoint(), Vec2::ZERO);
  EXPECT_EQ(shown(item), (Shown{true, false, false}));
  item->selected();
  EXPECT_TRUE(item->isSelected());
  EXPECT_EQ(shown(item), (Shown{false, true, false}));
  item->unselected();
  EXPECT_FALSE(item->isSelected());
  EXPECT_EQ(shown(item), (Shown{true, false, false}));
  item->setEnabled(false);
  EXPECT_EQ(shown(item), (Shown{false, false, true}));
  // The item is still disabled at this point, so the call swaps the disabled image for the normal
  // one.
  item->unselected();
  EXPECT_EQ(shown(item), (Shown{true, false, false})) << "unselected always shows the normal image";
}

TEST_F(MenuItems, MissingImagesLeaveTheNormalOneShowing) {
  // With neither a selected nor a disabled image, both state changes below have to fall back to
  // the normal one.
  MenuItemSprite* item = MenuItemSprite::create(image(20, 20), nullptr);
  item->selected();
  EXPECT_EQ(shown(item), (Shown{true, false, false}));
  item->setEnabled(false);
  EXPECT_EQ(shown(item), (Shown{true, false, false}));

  Node* old = item->getNormalImage();
  // The extra reference keeps the old image valid after the item lets it go, so its parent can
  // still be read.
  old->retain();
  item->setNormalImage(image(50, 10));
  EXPECT_EQ(old->getParent(), nullptr) << "a replaced image leaves the item";
  EXPECT_EQ(item->getChildrenCount(), 1u);
  EXPECT_EQ(item->getContentSize(), Size(50, 10));
  old->release();
}

}  // namespace
