// The z-orders of the world scene's layers and overlays, shared by the map
// manager, the world and the overlays that put themselves into a scene.
#pragma once

enum eWorldZorder {
  WZ_JOY = 5,
  WZ_Recording = 10000,
  WZ_Finger = 10001,       // the tap marker
  WZ_WaitLoading = 10003,  // the action progress bar
  WZ_Tip = 10004,          // the centred notice
  WZ_MESSAGEBOX = 99998,   // the modal message boxes
  WZ_GAMEBAR = 99999,      // the world's fixed full-screen overlays
};
