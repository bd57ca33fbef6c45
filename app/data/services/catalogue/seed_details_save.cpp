#include "data/services/catalogue/public/seed_details_save.h"

namespace vd {

SeedGrowDetails SeedGrowDetails::of(const Variety& v) {
    return {v.daysToMaturity, v.daysToMaturityMax, v.plantSpacing, v.seedDepth, v.idealTemp,
            v.sunExposure,    v.sproutDays,        v.notes,        v.frostHardy};
}

std::optional<std::int64_t> typedWholeNumber(const QString& text, const std::optional<std::int64_t>& stored) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qlonglong value = trimmed.toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(value) : stored;
}

} // namespace vd
