#pragma once

#include "data/rows/crops_row.h"
#include "data/rows/varieties_row.h"

#include <QString>
#include <optional>

namespace vd {

// Asks the user whether a typed name means an entry already in the catalogue. A screen answers
// with its dialogs, a test with canned answers.
class DedupePresenter {
public:
    virtual ~DedupePresenter() = default;
    // False once the asking view has gone: nothing more is asked or written.
    virtual bool mounted() const = 0;
    // True: use the existing entry; false: add the typed one; none: dismissed.
    virtual std::optional<bool> askCrop(const QString& typed, const Crop& existing) = 0;
    virtual std::optional<bool> askVariety(const QString& typed, const Variety& existing) = 0;
};

} // namespace vd
