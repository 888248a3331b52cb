/*
 * Creates the two joystick variants through the engine's factory and merely notes a touch end.
 */
#include "GameLogic/JoyBase.h"

#include "Base/NeighbourCalls.h"

void JoyBase::onTouchEnded(engine::Touch*, engine::Event*) {
  noteNeighbourCall("JoyBase::onTouchEnded");
}

Joystick* Joystick::create() { return engine::create<Joystick>(); }

JoyStick_Qel* JoyStick_Qel::create() { return engine::create<JoyStick_Qel>(); }
