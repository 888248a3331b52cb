// The images are plain children: the item holds them through its child
// list only.
#include "platform/engine/ui/MenuItemSprite.h"

namespace engine {

bool MenuItem::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage,
                                       Node* disabledImage) {
  return createWith<MenuItemSprite>([&](MenuItemSprite* item) {
    return item->initWithNormalSprite(normalImage, selectedImage, disabledImage);
  });
}

bool MenuItemSprite::init() { return initWithNormalSprite(nullptr, nullptr, nullptr); }

bool MenuItemSprite::initWithNormalSprite(Node* normalImage, Node* selectedImage,
                                          Node* disabledImage) {
  if (!MenuItem::init()) return false;
  setNormalImage(normalImage);
  setSelectedImage(selectedImage);
  setDisabledImage(disabledImage);
  if (m_normalImage) setContentSize(m_normalImage->getContentSize());
  return true;
}

// Because slot is a reference to one of the three image members, the last line updates the item
// itself. Passing the image already held must stop here: the later steps would remove it from the
// children while the slot still pointed at it. A null image only empties the slot.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
  if (slot == image) return;
  if (image) {
    addChild(image);
    image->setAnchorPoint(Vec2::ZERO);
  }
  if (slot) removeChild(slot, true);
  slot = image;
}

void MenuItemSprite::setNormalImage(Node* image) {
  replaceImage(m_normalImage, image);
  // Clearing the normal image leaves the item's last size in place.
  if (m_normalImage) setContentSize(m_normalImage->getContentSize());
  // This also hides the selected image, so changing a picture during a press shows the normal look
  // until selected() runs again.
  updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
  replaceImage(m_selectedImage, image);
  updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
  replaceImage(m_disabledImage, image);
  updateImagesVisibility();
}

void MenuItemSprite::selected() {
  MenuItem::selected();
  if (!m_normalImage) return;
  if (m_disabledImage) m_disabledImage->setVisible(false);
  if (m_selectedImage) {
    m_normalImage->setVisible(false);
    m_selectedImage->setVisible(true);
  } else {
    // The normal image may be hidden by an earlier disabled look, so it has to be shown again
    // here.
    m_normalImage->setVisible(true);
  }
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  if (!m_normalImage) return;
  m_normalImage->setVisible(true);
  if (m_selectedImage) m_selectedImage->setVisible(false);
  if (m_disabledImage) m_disabledImage->setVisible(false);
}

void MenuItemSprite::setEnabled(bool enabled) {
  // Setting the same state again must not rebuild the looks, which would drop the selected image
  // of a pressed item.
  if (isEnabled() == enabled) return;
  MenuItem::setEnabled(enabled);
  updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
  // A disabled item without a disabled image gives false here, so its normal image stays visible.
  const bool disabledLook = !isEnabled() && m_disabledImage;
  if (m_normalImage) m_normalImage->setVisible(!disabledLook);
  if (m_selectedImage) m_selectedImage->setVisible(false);
  if (m_disabledImage) m_disabledImage->setVisible(disabledLook);
}

}  // namespace engine
