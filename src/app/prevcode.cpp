/*
 * Detects another instance by trying to take the host's lock, so a false result means that this
 * process now holds it.
 */
#include "app/prevcode.h"

#include "runtime/host_access.h"

namespace app {

bool PrevInstance() { return !rt::Host().AcquireInstanceLock(kInstanceMarker); }

}  // namespace app
