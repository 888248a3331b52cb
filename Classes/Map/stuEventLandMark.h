// One landmark route job: the routes a script asked to draw, searched on a
// decode loader thread with the current terrain's grid finder and then
// marked on the map every `_nInterval` path tiles by `_fun`, on the main
// thread. `_mutex` guards the status, the routes and their paths while the
// search may work on them.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "Base/CCMapPoint.h"

class AStarPathFinder;

enum emLandMarkStatu { LMS_FREE = 0, LMS_WORKING = 1, LMS_WORKEND = 2 };

struct stuEventLandMark {
  struct MapEvent {
    std::string zpkname;  // the marker picture
    CCMapPoint res;       // from
    CCMapPoint dst;       // to
    std::vector<CCMapPoint> out;
  };

  void add(const std::string& picture, const CCMapPoint& from, const CCMapPoint& to) {
    vecWork.push_back({picture, from, to, {}});
  }

  std::mutex _mutex;
  emLandMarkStatu _nStatus = LMS_FREE;
  AStarPathFinder* _pStarFinding = nullptr;  // the terrain's, borrowed
  std::vector<MapEvent> vecWork;
  int _nInterval = 0;
  std::function<void(stuEventLandMark*)> _fun;
};
