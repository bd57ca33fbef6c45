#pragma once

namespace vd {

// How moving a record to another of the places ended.
enum class PropertyMoveOutcome {
    moved,
    alreadyThere,        // the record already belongs to the destination: nothing written
    recordMissing,       // no row has that id: nothing written
    destinationMissing,  // no place has the destination id: refused
    destinationArchived, // the destination place is archived: refused
};

} // namespace vd
