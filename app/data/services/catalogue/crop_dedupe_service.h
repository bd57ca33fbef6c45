#pragma once

#include "data/services/catalogue/dedupe_presenter.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// A crop resolved from a typed name: the one to use, or none when the user cancelled or the view
// went away; `error` when a write failed (nothing is then left behind).
struct CropResolution {
    std::optional<Crop> crop{};
    bool created = false;
    QString error{};
    bool failed() const { return !error.isEmpty(); }
};

struct VarietyResolution {
    std::optional<QString> varietyId{};
    bool created = false;
    QString error{};
    bool failed() const { return !error.isEmpty(); }
};

// Which variety a typed name means, before anything is written: an existing one's id, or none
// to make it; `stop` once the view has gone.
struct VarietyChoice {
    std::optional<QString> varietyId{};
    bool stop = false;
    QString error{};
    bool failed() const { return !error.isEmpty(); }
};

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
