// A heap of mining slag on the map: a frame-animation node whose picture,
// "140100360000001" to "140100360000005", shows the heap's size. The
// ground-item manager reaches it through the heap interface the map's face
// creates. Main thread only.
#pragma once

#include <cstdint>

#include "GameLogic/MineSlagHeap.h"
#include "ZrExtend/CLuaNode.h"

class MineSlagItem : public CLuaNode, public MineSlagHeap {
 public:
  // Auto-released, showing count clamped to 1..5; null when the node
  // cannot be initialised.
  static MineSlagItem* create(short count);

  engine::Node* node() override { return this; }
  short getCount() const override { return _count; }
  void setCount(short count) override;
  int64_t getSeriallID() const override { return _seriallID; }
  void setSeriallID(int64_t id) override { _seriallID = id; }
  void addToMap(const engine::Vec2& pos) override;

 private:
  short _count = 0;  // 0 until the first picture, so that one always loads
  int64_t _seriallID = 0;
};
