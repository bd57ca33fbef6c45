#pragma once

namespace vd {

class GardenDatabase;

// The one-time maintenance of every start. Never throws: each step is guarded.
void runBootTasks(GardenDatabase& db);

} // namespace vd
