#pragma once

namespace vd {

class GardenDatabase;

// Drops the deletion tombstones of catalogue rows that exist again (a crop a merge took and the
// top-up brought back under its old id): a tombstone kept for a live row would make a paired
// device delete it. Returns the number of tombstones dropped.
int dropTombstonesOfLiveCatalogueRows(GardenDatabase& db);

} // namespace vd
