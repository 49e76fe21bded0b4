#pragma once
// Bullet for the physics module's own sources; nothing outside platform/physics includes this.
// Bullet's headers are not warning-clean, so they are read as system headers.
#pragma GCC system_header

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
