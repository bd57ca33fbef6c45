#pragma once

#include <QFuture>
#include <memory>
#include <variant>

namespace vd {

class GardenDatabase;

// Opens the file (creating or upgrading it) and applies the active property's time zone.
// Throws when the file cannot be opened or upgraded; the zone part never throws.
void openGardenDatabase(GardenDatabase& db);

// The one-time maintenance of every start. Never throws: each step is guarded.
void runBootTasks(GardenDatabase& db);

// openGardenDatabase then runBootTasks, on the data thread: a locked file or a long upgrade never
// freezes the window, and every read asked for meanwhile waits behind the open.
QFuture<std::monostate> openAndBootGarden(std::shared_ptr<GardenDatabase> db);

// Waits for the file's integrity check that openGardenDatabase left running; a damaged file
// throws DamagedFileError as the open would have, and stays closed to writes.
void awaitGardenFileCheck(GardenDatabase& db);
// awaitGardenFileCheck's verdict, waited for on a worker: the data thread goes on answering the
// screens' reads while the check runs. Fails with what awaitGardenFileCheck throws.
QFuture<std::monostate> gardenFileVerdict(std::shared_ptr<GardenDatabase> db);

} // namespace vd
