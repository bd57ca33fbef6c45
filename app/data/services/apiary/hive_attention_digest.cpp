#include "data/services/apiary/hive_attention_digest.h"

#include "data/repositories/active_property_repository.h"
#include "data/services/apiary/hive_attention_check.h"
#include "data/services/apiary/hive_queries.h"
#include "l10n/app_localizations.h"

#include <QStringList>

namespace vd {

namespace {

constexpr l10n::MessageId kReasonTexts[] = {l10n::MessageId::hiveReasonNeverInspected,
                                            l10n::MessageId::hiveReasonStale,
                                            l10n::MessageId::hiveReasonHighVarroa,
                                            l10n::MessageId::hiveReasonPoorBrood,
                                            l10n::MessageId::hiveReasonHot,
                                            l10n::MessageId::hiveReasonQueenless};

} // namespace

std::vector<DigestEntry> HiveAttentionDigest::entries(GardenDatabase& db, const AppLocalizations& t,
                                                      const QDateTime& now) {
    std::vector<DigestEntry> out;
    HiveQueries queries(db);
    const HiveAttentionThresholds thresholds = HiveAttentionCheck::thresholdsOf(db);
    for (const Hive& hive : queries.activeHives(ActivePropertyRepository(db).resolveReadOnly())) {
        std::vector<HiveInspection> newest;
        if (auto inspection = queries.newestInspection(hive.id))
            newest.push_back(std::move(*inspection));
        const HiveAttention attention = HiveAttentionCheck::evaluate(newest, thresholds, now);
        if (attention.urgency != HiveAttentionUrgency::red)
            continue;
        QStringList reasons;
        for (const HiveAttentionReason reason : attention.reasons)
            reasons << t.text(kReasonTexts[static_cast<int>(reason)]);
        out.push_back({DigestPriority::critical, QStringLiteral("warning"), t.digestHiveNeedsALook(hive.name),
                       reasons.join(QStringLiteral(" · ")), std::nullopt});
    }
    return out;
}

} // namespace vd
