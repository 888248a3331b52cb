// The label over any text: shown in a scene with a show width (so that it
// may scroll through its window and come back), and measured by TextSize,
// which must give one size per character of valid UTF-8, each the text
// metric's advance, and leave a refused text's sizes alone.
//
// Input: [show width u8][font size u8][text].
#include <string>
#include <vector>

#include "FreshStart.h"
#include "FuzzSupport.h"
#include "ZrExtend/ZrLabel.h"
#include "platform/engine/Utf.h"
#include "platform/engine/label/TextMetric.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const float showWidth = static_cast<float>(data[0]) - 1;  // -1: off
  const float fontSize = static_cast<float>(data[1] % 64 + 1);
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  std::u32string letters;
  const bool valid = engine::utf8ToUtf32(text, letters);

  engine::Scene* scene = fuzz::freshEngine();
  ZrLabel* label = ZrLabel::create();
  FUZZ_CHECK(label != nullptr);
  scene->addChild(label);
  label->setFontSize(fontSize);
  label->setShowWidth(showWidth);
  label->setString(text);
  FUZZ_CHECK(label->getString() == (valid ? text : std::string()));
  for (int i = 0; i < 3; ++i) engine::Director::getInstance()->tick(0.11f);
  label->setString("");
  engine::Director::getInstance()->tick(0.11f);
  FUZZ_CHECK(label->getClipping() == nullptr && label->getParent() == scene);

  std::vector<engine::Size> sizes;
  ZrLabel::TextSize(text, fontSize, sizes);
  if (valid) {
    FUZZ_CHECK(sizes.size() == letters.size());
    for (size_t i = 0; i < sizes.size(); ++i)
      FUZZ_CHECK(sizes[i].width ==
                 static_cast<float>(engine::TextMetric::advance(letters[i], fontSize)));
  }
  engine::Director::getInstance()->reset();
  fuzz::quietLog().endInput();
  return 0;
}
