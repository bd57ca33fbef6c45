#pragma once

#include "data/services/catalogue/public/treatment_types_row.h"

#include <QStringList>
#include <optional>

namespace vd {

// A reapply schedule: how many applications in the series and how many days apart.
struct TreatmentCadence {
    std::optional<int> count;
    std::optional<int> intervalDays;
    bool isEmpty() const { return !count && !intervalDays; }
    friend bool operator==(const TreatmentCadence&, const TreatmentCadence&) = default;
};

// What a catalogue entry's label gives beside its name, as the forms show it: the citations and the
// sourced cadence.
struct TreatmentLabel {
    // The entry's citations; none for absent, empty or malformed JSON, or JSON that is no array.
    static QStringList sources(const TreatmentType& entry);
    // Only with both a count and an interval does an entry carry a sourced cadence.
    static std::optional<TreatmentCadence> sourcedCadence(const TreatmentType& entry);
};

} // namespace vd
