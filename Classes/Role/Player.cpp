#include "Role/Player.h"

#include "Base/NeighbourCalls.h"

void Player::exitStallState() { noteNeighbourCall("Player::exitStallState"); }

void Player::loadAnimate(int) { noteNeighbourCall("Player::loadAnimate"); }

void Player::addToMap() { noteNeighbourCall("Player::addToMap"); }
