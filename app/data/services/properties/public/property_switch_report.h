#pragma once

#include <QString>

namespace vd {

// How making another place the active one ended.
enum class PropertySwitchOutcome {
    switched,
    placeMissing,  // no place has that id: the stored choice is left as it was
    placeArchived, // the place was archived meanwhile: the stored choice is left as it was
    failed,        // the database refused: `error` says why, nothing changed
};

struct PropertySwitchReport {
    PropertySwitchOutcome outcome = PropertySwitchOutcome::failed;
    QString error; // a short English reason, empty after a switch
    bool switched() const { return outcome == PropertySwitchOutcome::switched; }
};

} // namespace vd
