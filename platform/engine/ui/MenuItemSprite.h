// Menu items: a node that can be selected (pressed) and enabled, and the
// item that shows one of three images for it: normal, selected and
// disabled, each a child of the item at its lower-left corner (anchor
// (0, 0)). The item's size is its normal image's.
//
// Looks (habits): unselected shows the normal image and hides the other
// two; selected shows the selected image instead of the normal one (the
// normal one stays when there is no selected image); a disabled item shows
// its disabled image (the normal one when there is none).
#pragma once

#include "platform/engine/nodes/Node.h"

namespace engine {

class MenuItem : public Node {
 public:
  // Enabled, not selected; anchor in the middle.
  bool init() override;

  virtual void selected() { m_selected = true; }
  virtual void unselected() { m_selected = false; }
  bool isSelected() const { return m_selected; }
  virtual void setEnabled(bool enabled) { m_enabled = enabled; }
  virtual bool isEnabled() const { return m_enabled; }

 private:
  bool m_selected = false;
  bool m_enabled = true;
};

class MenuItemSprite : public MenuItem {
 public:
  // Any image may be null.
  static MenuItemSprite* create(Node* normalImage, Node* selectedImage,
                                Node* disabledImage = nullptr);
  bool init() override;
  virtual bool initWithNormalSprite(Node* normalImage, Node* selectedImage, Node* disabledImage);

  // The image replaces the one before, which leaves the item.
  virtual void setNormalImage(Node* image);
  virtual void setSelectedImage(Node* image);
  virtual void setDisabledImage(Node* image);
  Node* getNormalImage() const { return m_normalImage; }
  Node* getSelectedImage() const { return m_selectedImage; }
  Node* getDisabledImage() const { return m_disabledImage; }

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

 protected:
  // The looks of the item's enabled state.
  virtual void updateImagesVisibility();

 private:
  // Swaps `slot` for `image` among the children.
  void replaceImage(Node*& slot, Node* image);

  Node* m_normalImage = nullptr;  // children of the item
  Node* m_selectedImage = nullptr;
  Node* m_disabledImage = nullptr;
};

}  // namespace engine
