// The rich text over any markup: the text set, then appended in pieces,
// with or without player-text mode, wrapping and item slots, inside a
// window; every piece read as a link code too. Whatever the markup, each
// line keeps at most one frame, the text lists exactly the links in its
// tree, the layout is a size of no negative height, and once everything is
// gone every scratch item record taken by a link or a slot is given back.
//
// Input: [flags u8][piece]\x01[piece]... flags: bit 0 player text, bit 1
// wrapping, bit 2 item slots, bits 4-5 the links' show type.
#include <string>
#include <vector>

#include "FreshStart.h"
#include "FuzzSupport.h"
#include "GameLogic/PackageManager.h"
#include "ZrExtend/MultiText.h"
#include "ZrExtend/TouchText.h"
#include "ZrExtend/ZrLayer.h"

namespace {

// The links below a node, counted through the tree.
size_t linksIn(const engine::Node* node) {
  size_t count = node->GetNodeType() == NT_TouchText ? 1 : 0;
  for (const engine::Node* child : node->getChildren()) count += linksIn(child);
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t flags = data[0];
  std::vector<std::string> pieces(1);
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == 1)
      pieces.emplace_back();
    else
      pieces.back().push_back(static_cast<char>(data[i]));
  }

  engine::Scene* scene = fuzz::freshEngine();
  ZrLayer* window = ZrLayer::create(false);
  scene->addChild(window);
  MultiText* text = MultiText::create(engine::Color3B(255, 255, 255), 20, 120);
  FUZZ_CHECK(text != nullptr);
  window->addChild(text);
  window->AddMultiText(text);
  text->SetPlayerText(flags & 1);
  text->SetLimitLenth(flags & 2);
  text->setShowItemNode(flags & 4);
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i == 0)
      text->setString(pieces[i]);
    else
      text->AddString(pieces[i]);
    TouchText* link = TouchText::create();
    link->SetPlayerText(flags & 1);
    link->InitWithCode(pieces[i], (flags >> 4) & 3);
    FUZZ_CHECK(link->getContentSize().width >= 0);
  }
  FUZZ_CHECK(text->GetTouchTexts().size() == linksIn(text));
  for (const engine::Node* line : text->getChildren()) {
    int frames = 0;
    for (const engine::Node* element : line->getChildren())
      frames += element->getLocalZOrder() == 0 ? 1 : 0;
    FUZZ_CHECK(frames <= 1);
  }
  FUZZ_CHECK(text->getContentSize().height >= 0);
  text->onClicked2(engine::Vec2(5, -5));
  engine::Director::getInstance()->tick(0.2f);
  engine::Director::getInstance()->reset();
  FUZZ_CHECK(PackageManager::getInstance()->tempItemCount() == 0);
  fuzz::quietLog().endInput();
  return 0;
}
