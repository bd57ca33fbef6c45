#include "data/services/fertilizer/fertilizer_log_mutator.h"

#include "data/db/garden_database.h"
#include "data/errors.h"
#include "data/helpers/new_uuid.h"
#include "data/repositories/tombstone_repository.h"
#include "data/tables/fertigation_events_table.h"
#include "data/tables/fertilizer_applications_table.h"
#include "platform/clock.h"

#include <cmath>

namespace vd {

namespace {
void refuseNegativeAmount(std::optional<double> value, const char* what) {
    if (value && (!std::isfinite(*value) || *value < 0))
        throw InvalidDataException(QStringLiteral("The %1 cannot be negative.").arg(QLatin1String(what)));
}
} // namespace

FertilizerLogMutator::FertilizerLogMutator(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

QStringList FertilizerLogMutator::logApplication(const QDateTime& appliedAt,
                                                 const std::vector<std::optional<double>>& amountsLb,
                                                 const std::optional<FertilizerProduct>& product,
                                                 const std::vector<FertTarget>& targets,
                                                 const std::optional<QString>& notes) {
    Snapshot snapshot;
    if (product)
        snapshot = {product->id, product->name, product->nPct, product->pPct, product->kPct};
    return insertFeeding(appliedAt, amountsLb, snapshot, targets, notes);
}

QStringList FertilizerLogMutator::logApplications(const std::vector<FertTarget>& targets,
                                                  const FertilizerApplicationEntry& entry) {
    const std::vector<std::optional<double>> amounts(targets.size(), entry.amountLb);
    return insertFeeding(Clock::now(), amounts, Snapshot{.label = entry.productLabel}, targets, entry.notes);
}

QStringList FertilizerLogMutator::insertFeeding(const QDateTime& appliedAt,
                                                const std::vector<std::optional<double>>& amountsLb,
                                                const Snapshot& product,
                                                const std::vector<FertTarget>& targets,
                                                const std::optional<QString>& notes) {
    if (targets.empty())
        return {};
    // A list that does not line up with the targets cannot say whose amount is whose.
    const bool haveAmounts = amountsLb.size() == targets.size();
    if (haveAmounts)
        for (const auto& a : amountsLb)
            refuseNegativeAmount(a, "amount");
    const std::optional<QString> batch = targets.size() > 1 ? std::optional(m_newId()) : std::nullopt;
    QStringList ids;
    m_db.transaction([&] {
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const auto& t = targets[i];
            const std::optional<double> amount = haveAmounts ? amountsLb[i] : std::nullopt;
            const std::optional<double> lbN =
                amount && product.nPct ? std::optional(*amount * *product.nPct / 100) : std::nullopt;
            const QString id = m_newId();
            m_db.fertilizerApplications().insert(
                FertilizerApplicationsCompanion{.id = id,
                                                .batchId = batch,
                                                .targetType = t.targetType,
                                                .targetId = t.targetId,
                                                .appliedAt = appliedAt,
                                                .productId = product.productId,
                                                .productLabel = product.label,
                                                .productNPct = product.nPct,
                                                .productPPct = product.pPct,
                                                .productKPct = product.kPct,
                                                .amountLb = amount,
                                                .areaSqft = t.areaSqft,
                                                .lbN = lbN,
                                                .notes = notes});
            ids << id;
        }
    });
    return ids;
}

bool FertilizerLogMutator::deleteApplication(const QString& id) {
    return TombstoneRepository(m_db).deleteAndRecord(QStringLiteral("fertilizer_applications"), id);
}

QString FertilizerLogMutator::upsertProduct(const QString& name, double nPct, double pPct, double kPct) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        throw InvalidDataException(QStringLiteral("A product needs a name."));
    refuseNegativeAmount(nPct, "nitrogen percentage");
    refuseNegativeAmount(pPct, "phosphate percentage");
    refuseNegativeAmount(kPct, "potash percentage");
    return m_db.transaction([&] {
        for (const auto& p : m_db.fertilizerProducts().select({}, {}, QStringLiteral("rowid")))
            if (p.name.trimmed().compare(trimmed, Qt::CaseInsensitive) == 0 && p.nPct == nPct &&
                p.pPct == pPct && p.kPct == kPct)
                return p.id;
        const QString id = m_newId();
        m_db.fertilizerProducts().insert(FertilizerProductsCompanion{.id = id,
                                                                     .name = trimmed,
                                                                     .nPct = nPct,
                                                                     .pPct = pPct,
                                                                     .kPct = kPct,
                                                                     .form = FertilizerForm::other,
                                                                     .updatedAt = Clock::now()});
        return id;
    });
}

QString FertilizerLogMutator::logRefill(const QString& setupId, std::optional<double> quantityCups) {
    const QString id = m_newId();
    m_db.fertigationEvents().insert(FertigationEventsCompanion{.id = id,
                                                               .setupId = setupId,
                                                               .type = FertigationEventType::refilled,
                                                               .occurredAt = Clock::now(),
                                                               .quantityCups = quantityCups});
    return id;
}

} // namespace vd
