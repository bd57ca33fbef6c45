#pragma once

#include "data/services/advisories/public/fert_target.h"
#include "data/services/fertilizer/public/fertilizer_application_entry.h"
#include "data/tables/fertilizer_products_table.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The fertiliser log's writes: feedings, the user's products and tank refills. Each call is one
// transaction: a failure leaves nothing behind and reaches the caller as the database's error
// (or InvalidDataException for a value no row may hold, before anything is written).
class FertilizerLogMutator {
public:
    using UuidSource = std::function<QString()>;

    explicit FertilizerLogMutator(GardenDatabase& db, UuidSource newId = {});

    // One fertilizer_applications row per target at `appliedAt`, in target order; rows of a
    // feeding over more than one target share a batch id. `amountsLb` holds one amount per target
    // (any other length means no amounts); the product's name and analysis are copied onto each
    // row and give its pounds of nitrogen. A negative amount is refused. Returns the new ids.
    QStringList logApplication(const QDateTime& appliedAt,
                               const std::vector<std::optional<double>>& amountsLb,
                               const std::optional<FertilizerProduct>& product,
                               const std::vector<FertTarget>& targets,
                               const std::optional<QString>& notes = std::nullopt);
    // A feeding now with a typed product name and one amount for every target.
    QStringList logApplications(const std::vector<FertTarget>& targets,
                                const FertilizerApplicationEntry& entry);
    // Deletes the application with a tombstone that keeps the row; false for an unknown id.
    bool deleteApplication(const QString& id);
    // The product with this name (trimmed, any letter case) and analysis, added when there is none
    // yet. Percent values (10 for 10 %); a blank name or a negative percentage is refused.
    QString upsertProduct(const QString& name, double nPct, double pPct, double kPct);
    // A refill of the fertigation set-up's tank now, with what was poured (cups) when measured.
    // Returns the new row's id.
    QString logRefill(const QString& setupId, std::optional<double> quantityCups);

private:
    struct Snapshot {
        std::optional<QString> productId{};
        std::optional<QString> label{};
        std::optional<double> nPct{}, pPct{}, kPct{};
    };
    QStringList insertFeeding(const QDateTime& appliedAt, const std::vector<std::optional<double>>& amountsLb,
                              const Snapshot& product, const std::vector<FertTarget>& targets,
                              const std::optional<QString>& notes);

    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
