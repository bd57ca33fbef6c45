#pragma once

class QThreadPool;

namespace vd {

// The threads the background cycle, its side-by-side steps and the manual weather syncs run on.
// Not Qt's global pool: Qt's painting splits a large fill over that pool and the UI thread waits
// for the parts, so a step waiting there on a silent service would hold up the window's painting
// (on a one-core machine, whose global pool has one thread, until the step's deadline).
QThreadPool& cyclePool();

} // namespace vd
