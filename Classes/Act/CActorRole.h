#pragma once

class CActorRole {
 public:
  static void onRoleStandUpdata(float dt);
};
