#pragma once

class SkillAnimManager {
 public:
  static SkillAnimManager* getInstance();

  void clearAll();
};
