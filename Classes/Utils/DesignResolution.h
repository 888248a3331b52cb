// The game's design resolution: 1280 x 720 stretched along one side so
// that the whole design area shows on any screen. The width stays 1280
// when the screen is at least 0.6 as high as it is wide, else the height
// stays 720. Start-up and every change of the view use it.
#pragma once

#include "platform/engine/base/Size.h"

engine::Size designResolutionFor(const engine::Size& frame);
// Installs the design size of the view's frame with the no-border fit;
// nothing without a view.
void applyDesignResolution();
