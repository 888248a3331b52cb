// The push button of the widget library (kind NT_NorBtn): the engine's
// button over three package pictures (normal, pressed, disabled, the
// disabled one always grey), a click sound and a Lua click function, and
// around them a list binding, a hit test on the picture's outline,
// blinking, and the two voice-message buttons: one records while held and
// sends the message to a chat channel or a player, one plays a received
// message with a small animation on it.
//
// A click counts only while the point where the touch began still hits
// the button, so a list that scrolled under the finger gives none.
//
// The voice service calls back from its poll, after a window may have
// closed: its callbacks find their button at call time, and a destroyed
// button leaves no registry entry and no open microphone behind.
//
// Main thread only.
#pragma once

#include <map>
#include <string>

#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/base/Color.h"
#include "platform/engine/ui/Button.h"

class CCScrollFrame;
class CLuaNode;
class ZrSpriteFrame;

class ZrButton : public engine::ui::Button {
 public:
  static constexpr const char* kDefaultNormal = "200100010001023";
  static constexpr const char* kDefaultPressed = "200100010001024";
  static constexpr const char* kDefaultDisabled = "200100010001025";
  static constexpr const char* kVoicePlaying = "200200010084001";
  static constexpr int kDefaultSoundKey = 169;
  // A release farther than this from where the finger went down cancels
  // a recording.
  static constexpr float kCancelDistance = 50;
  static constexpr float kRecordSeconds = 15;

  // Autoreleased; null when the init fails.
  static ZrButton* create();
  // Missing pictures fall back to the defaults; the size is the normal
  // picture's untrimmed size.
  static ZrButton* create(const std::string& normal, const std::string& pressed,
                          const std::string& disabled);
  ZrButton() { Node::SetNodeType(NT_NorBtn); }
  ~ZrButton() override;

  bool init() override;

  // Each frame given re-initialises its renderer; null frames are skipped.
  void loadTexture(ZrSpriteFrame* normal, ZrSpriteFrame* pressed, ZrSpriteFrame* disabled);
  void loadTextureNormal(ZrSpriteFrame* frame);
  void loadTexturePressed(ZrSpriteFrame* frame);
  void loadTextureDisabled(ZrSpriteFrame* frame);
  // Without defaults: a missing normal picture changes nothing.
  void loadTexture2(const std::string& normal, const std::string& pressed,
                    const std::string& disabled);

  void SetLuaClickEvent(const std::string& name) { _LuaClickEvent = name; }
  const std::string& GetLuaClickEvent() const { return _LuaClickEvent; }
  // A click then reports the list, the item, the button, the item's tag
  // and its user data.
  void SetListNode(CCScrollFrame* list, engine::Node* listItem);
  void setAlphaTest(bool on) { m_bTouchAlpha = on; }
  bool IsAlphaTest() const { return m_bTouchAlpha; }
  void setSoundKey(int key) { m_iSoundKey = key; }
  int getSoundKey() const { return m_iSoundKey; }
  void setTitleColorN(const engine::Color3B& color) { setTitleColor(color); }
  // Callers pass the other captions' colours; the button has one.
  void setTitleColorP(const engine::Color3B&) {}
  void setTitleColorL(const engine::Color3B&) {}
  void setTitleColorBack(const engine::Color3B&) {}

  void PlayFlashBtn(bool on);
  void ChangeFlash();
  bool IsPlayingFlash() const { return m_bPlayFlash; }

  // A record type of 0 or more makes a record button sending to that
  // channel, or privately to `targetId` when it is 1 or more.
  void RecodeForType(int recordType, int targetId);
  // A message id makes a play button.
  void setVoiceName(const std::string& id) { _strVoiceName = id; }
  const std::string& getVoiceName() const { return _strVoiceName; }
  void endVoice();
  CLuaNode* getVoiceNode() const { return _pLuaNodeVoice; }
  bool isRecording() const { return _bRecording; }

  // `point` in world coordinates.
  bool touchTest(const engine::Vec2& point);
  void onTouchCallBack(engine::Ref* sender, TouchEventType type);
  void updateShopVoice(float dt);

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  // A release from code, as the role manager's talk button is pressed.
  using engine::ui::Button::releaseUpEvent;

  // The play button registered for a message id; none when there is none.
  static ZrButton* voiceButton(const std::string& id);
  static ZrButton* voicing() { return _pVoicing; }

 protected:
  void initRenderer() override;

 private:
  void startRecording();
  // The microphone off without an upload, the indicator hidden.
  void cancelRecording();
  void playVoice();
  static void uploadDone(ZrButton* button, const std::string& fileId);
  static void playDone(const std::string& id);

  std::string _LuaClickEvent;
  bool m_bTouchAlpha = false;
  int m_iSoundKey = kDefaultSoundKey;
  bool m_bPlayFlash = false;
  CCScrollFrame* m_pList = nullptr;     // an ancestor; not held
  engine::Node* m_pListItem = nullptr;  // an ancestor; not held
  int _nRecodeType = -1;
  int _nTargetID = 0;
  std::string _strVoiceName;
  CLuaNode* _pLuaNodeVoice = nullptr;  // a child while the message plays
  bool _bRecording = false;
  // The microphone is on for this button: a cancel or the button's end
  // must turn it off, and only then.
  bool m_bMicOn = false;

  static std::map<std::string, ZrButton*> _btnVoice;
  static ZrButton* _pVoicing;
};
