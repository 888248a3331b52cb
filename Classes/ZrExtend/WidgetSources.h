// What the widget library (and the map's touch handling) needs of the
// script host and of the world, as two narrow interfaces they implement
// and register when they are built: the script host (whose folder holds
// the Lua bindings, which use the widgets directly) when its bridge object
// is made at launch, the world when it opens. Until one is registered,
// Lua calls, event dispatches and script runs do nothing and answer -1
// and 0, the window registry hears nothing, and there is no world scene
// whose window list a closing window would leave.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/base/Vec2.h"

namespace engine {
class Layer;
class Ref;
}  // namespace engine
class VerticalMsgBoardUI;
class ZrEditBox;
class ZrLayer;

class ScriptHostServices {
 public:
  virtual ~ScriptHostServices() = default;
  // A Lua function by name (a global, or "T.f"), with no arguments, with an
  // integer ("%i"), with a text ("%s"), with an object's script handle ("%ll"), a handle and an
  // integer ("%ll%i"), a handle and a text ("%ll%s"), a text and a handle
  // ("%s%ll"), a handle and two integers ("%ll%i%i"), three handles, an
  // integer and a 64-bit value ("%ll%ll%ll%i%l"), or two handles and one
  // or two integers ("%ll%ll%i", "%ll%ll%i%i"). -1 when there is no such
  // function or the call failed; otherwise its result as an integer.
  virtual int CallFunc(const std::string& name) = 0;
  virtual int CallFunc(const std::string& name, int a) = 0;
  virtual int CallFunc(const std::string& name, const std::string& text) = 0;
  // Two integers ("%i%i").
  virtual int CallFunc(const std::string& name, int a, int b) = 0;
  virtual int CallFunc(const std::string& name, const std::string& text, engine::Ref* object) = 0;
  virtual int CallFunc(const std::string& name, engine::Ref* object) = 0;
  virtual int CallFunc(const std::string& name, engine::Ref* object, int a) = 0;
  virtual int CallFunc(const std::string& name, engine::Ref* object, const std::string& text) = 0;
  virtual int CallFunc(const std::string& name, engine::Ref* object, int a, int b) = 0;
  virtual int CallFunc(const std::string& name, engine::Ref* first, engine::Ref* second,
                       engine::Ref* third, int a, int64_t value) = 0;
  virtual int CallFunc(const std::string& name, engine::Ref* first, engine::Ref* second, int a) = 0;
  virtual int CallFunc(const std::string& name, engine::Ref* first, engine::Ref* second, int a,
                       int b) = 0;
  // For a function named from outside (a link in a text): true only when
  // the name gives one of the game's own Lua functions.
  virtual bool IsGameFunction(const std::string& name) = 0;
  // Calls the Lua function of every window listening to the named event,
  // with no arguments.
  virtual void DispatchEvent(const std::string& event) = 0;
  // Runs a script found through the search paths; 1 when it ran.
  virtual int ToExeFile(const std::string& file) = 0;
  // The window registry and the values kept for the bindings.
  virtual void SetLayerPop(ZrLayer* window) = 0;
  virtual void SetTouchPoint(const engine::Vec2& point) = 0;
  virtual engine::Vec2 GetTouchPoint() = 0;
  virtual void DelLayerNode(ZrLayer* window) = 0;
  virtual void SaveLayerOldPos(const std::string& name, const engine::Vec2& position) = 0;
  virtual void AddEditBox(ZrEditBox* box) = 0;
  virtual void DelEditBox(ZrEditBox* box) = 0;
  virtual void RemoveItemCD(uint64_t typeId) = 0;
};

class WorldWindows {
 public:
  virtual ~WorldWindows() = default;
  // Takes the window off the world's list of pop-up windows, first removing
  // it from its parent (which destroys it) when `remove` is true.
  virtual void DoDeleteLayer(ZrLayer* window, bool remove) = 0;
  // The window services of the world scene. The plain forms, for the
  // front-end stages without one, use the running scene: windows go into
  // it under their tag (a pop-up joins no list), a tag is looked up among
  // its children, and opening and hiding play the window's own effect.
  virtual void AddConstLuaLayer(engine::Layer* window, int tag, int z);
  virtual void AddOtherPopLayer(ZrLayer* window, int tag, int z);
  virtual ZrLayer* GetChildLayer(int tag) const;
  virtual void OpenUIFrame(ZrLayer* window, bool flash);
  virtual void HideUIFrame(ZrLayer* window, bool flash);
  // The rising notice board the world's stacked notices go to; before the
  // world exists there is none to bind it to.
  virtual void BindVerticalZoetrope(VerticalMsgBoardUI*) {}
};

// Registration; none unregisters. The registered object must outlive its
// use. Main thread only, as every user is.
void setScriptHostServices(ScriptHostServices* host);
void setWorldWindows(WorldWindows* world);
// Never none: without a registration, a stand-in that does nothing answers.
ScriptHostServices& scriptHost();
WorldWindows& worldWindows();
