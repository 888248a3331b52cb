// The widget base: protected children held, entered, drawn and cleaned up
// with their node apart from its children; the custom size and content
// adaptation; and the size and position update on enter.
#include <gtest/gtest.h>

#include <vector>

#include "support/EngineFixture.h"
#include "support/TextureMaker.h"

using namespace engine;

namespace {

using Widgets = EngineTest;

std::vector<const Node*> drawnNodes() {
  std::vector<const Node*> out;
  for (const RenderCommand& c : Director::getInstance()->getRenderer()->getCommands())
    out.push_back(c.node);
  return out;
}

TEST_F(Widgets, ProtectedChildrenAreHeldEnteredAndDrawnBesideTheChildren) {
  Texture2D* texture = makeTexture(8, 8);
  auto* widget = ui::Widget::create();
  Sprite* childBelow = Sprite::createWithTexture(texture);
  Sprite* childAbove = Sprite::createWithTexture(texture);
  Sprite* pieceBelow = Sprite::createWithTexture(texture);
  Sprite* pieceAbove = Sprite::createWithTexture(texture);
  Sprite* pieceLater = Sprite::createWithTexture(texture);
  widget->addChild(childAbove, 1);
  widget->addChild(childBelow, -1);
  widget->addProtectedChild(pieceAbove, 0, 7);
  widget->addProtectedChild(pieceBelow, -2);
  widget->addProtectedChild(pieceLater, 0);
  EXPECT_EQ(pieceAbove->getReferenceCount(), 2u) << "the autorelease pool's and the widget's";
  EXPECT_EQ(pieceAbove->getParent(), widget);
  EXPECT_EQ(widget->getChildrenCount(), 2u) << "pieces are not children";
  EXPECT_EQ(widget->getProtectedChildByTag(7), pieceAbove);
  EXPECT_FALSE(pieceAbove->isRunning());

  scene()->addChild(widget);
  EXPECT_TRUE(pieceAbove->isRunning());
  tick(0);
  EXPECT_EQ(drawnNodes(),
            (std::vector<const Node*>{childBelow, pieceBelow, pieceAbove, pieceLater, childAbove}));

  widget->removeAllChildren();
  tick(0);
  EXPECT_EQ(drawnNodes(), (std::vector<const Node*>{pieceBelow, pieceAbove, pieceLater}));

  pieceLater->retain();
  widget->removeProtectedChild(pieceLater);
  EXPECT_EQ(pieceLater->getParent(), nullptr);
  EXPECT_FALSE(pieceLater->isRunning());
  EXPECT_EQ(pieceLater->getReferenceCount(), 1u);
  pieceLater->release();

  int deaths = 0;
  widget->addProtectedChild(Probe::create(&deaths));
  tick(0);
  widget->removeFromParent();
  tick(0);
  EXPECT_EQ(deaths, 1) << "the widget let its pieces go when it died";
  texture->release();
}

TEST_F(Widgets, APieceScheduledByItsWidgetStopsWithTheWidgetsCleanup) {
  auto* widget = ui::Widget::create();
  Node* piece = Node::create();
  widget->addProtectedChild(piece);
  scene()->addChild(widget);
  int calls = 0;
  piece->schedule([&](float) { ++calls; }, "count");
  tick(0.1f);
  EXPECT_EQ(calls, 1);
  widget->retain();
  widget->removeFromParentAndCleanup(true);
  scene()->addChild(widget);
  widget->release();
  tick(0.1f);
  EXPECT_EQ(calls, 1);
}

TEST_F(Widgets, TheContentSizeIsTheCustomSize) {
  auto* widget = ui::Widget::create();
  EXPECT_EQ(widget->getAnchorPoint(), Vec2(0.5f, 0.5f));
  widget->setSize(Size(40, 30));
  EXPECT_EQ(widget->getContentSize(), Size(40, 30));
  EXPECT_EQ(widget->getCustomSize(), Size(40, 30));
  widget->ignoreContentAdaptWithSize(true);
  EXPECT_EQ(widget->getContentSize(), Size(40, 30)) << "a plain widget shows its custom size";
}

TEST_F(Widgets, EnterUpdatesSizeAndPositionFromTheParentUnlessALayoutComponentPlacesIt) {
  Node* parent = Node::create();
  parent->setContentSize(Size(200, 100));
  scene()->addChild(parent);

  auto* shared = ui::Widget::create();
  shared->setSizeType(ui::Widget::SizeType::PERCENT);
  shared->setSizePercent(Vec2(0.5f, 0.25f));
  shared->setPositionType(ui::Widget::PositionType::PERCENT);
  shared->setPositionPercent(Vec2(0.1f, 0.5f));
  parent->addChild(shared);
  EXPECT_EQ(shared->getContentSize(), Size(100, 25));
  EXPECT_EQ(shared->getPosition(), Vec2(20, 50));

  auto* absolute = ui::Widget::create();
  absolute->setSize(Size(50, 50));
  absolute->setPosition(Vec2(100, 20));
  parent->addChild(absolute);
  EXPECT_EQ(absolute->getContentSize(), Size(50, 50));
  EXPECT_EQ(absolute->getSizePercent(), Vec2(0.25f, 0.5f));
  EXPECT_EQ(absolute->getPositionPercent(), Vec2(0.5f, 0.2f));

  auto* placed = ui::Widget::create();
  placed->setLayoutComponentEnabled(true);
  placed->setSizeType(ui::Widget::SizeType::PERCENT);
  placed->setSizePercent(Vec2(1, 1));
  parent->addChild(placed);
  EXPECT_EQ(placed->getContentSize(), Size(0, 0));
}

}  // namespace
