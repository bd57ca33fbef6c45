#pragma once

#include "data/services/plants/public/new_planting.h"

#include <QDateTime>
#include <functional>

namespace vd {

class GardenDatabase;

// Saves a new planting in one transaction: the variety (resolved or created), the planting (a new
// row, or a planned planting of the same crop in the one chosen plot turned into the real one),
// its plot links and its row. A failure leaves nothing of it behind.
class AddPlantingService {
public:
    using UuidSource = std::function<QString()>;
    explicit AddPlantingService(GardenDatabase& db, UuidSource newId = {});

    AddPlantingResult save(const NewPlanting& form);
    // The variety the form names: the chosen one, a new one (or the crop's of that name), else the
    // crop's default, made when it has none. Runs inside the caller's transaction.
    QString resolveVariety(const NewPlanting& form, const QDateTime& now);

private:
    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
