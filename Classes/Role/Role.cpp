#include "Role/Role.h"

int Role::gRoleBaseSpeed = 0;
