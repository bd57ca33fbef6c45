#pragma once

#include "data/services/catalogue/public/crop_resolution.h"
#include "data/services/catalogue/public/dedupe_presenter.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The one way a crop or variety typed by the user enters the catalogue: an exact name reuses the
// row, a plausible duplicate is offered through the presenter, anything else becomes a new row
// with source `user`. Writes own their transaction and report failure instead of throwing.
class CropDedupeService {
public:
    using UuidSource = std::function<QString()>;
    explicit CropDedupeService(GardenDatabase& db, UuidSource newId = {});

    // `crops` is what the typed name is compared against (callers pass all crops).
    CropResolution resolveOrCreateCrop(DedupePresenter& presenter, const std::vector<Crop>& crops,
                                       const QString& typed);
    // `typed` must not be blank. Nothing is created once the view has gone.
    VarietyResolution resolveOrCreateVariety(const QString& cropId, const QString& typed,
                                             DedupePresenter& presenter);
    // The same choice without the write: an exact name, else a near one the user accepts.
    VarietyChoice chooseVariety(const QString& cropId, const QString& typed, DedupePresenter& presenter);

private:
    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
