#pragma once

class SkillManager {
 public:
  static SkillManager* getInstance();

  void update(float dt);
  bool getHangUp() const { return m_hangUp; }
  void setHangUp(bool on, int) { m_hangUp = on; }

 private:
  bool m_hangUp = false;
};
