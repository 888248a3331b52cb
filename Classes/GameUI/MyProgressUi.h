// The action progress bar: a framed bar in the lower middle of the screen
// that fills from 0 to 100 percent over the given seconds and then reports
// completion, or is stopped early and reports interruption. Either way it
// removes itself; a bar with a parameter text tells the game server how it
// ended. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/nodes/Layer.h"

class CLuaNode;
class ZrProgressTimer;

class MyProgressUi : public engine::Layer {
 public:
  // The completion member callback: called on its target with the bar.
  using OKCallback = void (engine::Ref::*)(engine::Node*);

  static MyProgressUi* create();
  ~MyProgressUi() override;
  bool init() override;

  void setOKCallBack(engine::Ref* target, OKCallback callback);
  void setOKCallBack2(std::function<void()> callback);
  void setParameter(const std::string& parameter) { _strParameter = parameter; }
  std::string getParameter() const { return _strParameter; }
  void setSkill(uint64_t skillId) { _nSkillID = skillId; }
  uint64_t getSkill() const { return _nSkillID; }

  // Fills from 0 over the seconds; a second call starts the fill again.
  void Start(float seconds);
  // Ends early: reports interruption and removes the bar, no callback.
  void Stop();
  // The end of the fill: reports, calls back once, removes the bar.
  void CDOver();
  void sendProgressInfo(bool succeeded);

  CLuaNode* getFrame() const { return m_MainFrame; }
  ZrProgressTimer* getBar() const { return m_pCDProgress; }

 private:
  engine::Layer* m_UILayer = nullptr;
  CLuaNode* m_MainFrame = nullptr;
  ZrProgressTimer* m_pCDProgress = nullptr;
  engine::Ref* _OKTarget = nullptr;  // not held: it owns the bar
  OKCallback _OKFunc = nullptr;
  std::function<void()> _OKFunc2;
  std::string _strParameter;
  uint64_t _nSkillID = 0;
};
