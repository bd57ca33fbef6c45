#include "data/services/apiary/public/honey_yield_labels.h"

namespace vd {

static_assert(kHoneyGradeStyles[static_cast<std::size_t>(HoneyColor::darkAmber)].grade ==
                  HoneyColor::darkAmber,
              "the grade table runs in the order of the grades");

FloralBucket HoneyYieldLabels::bucketOf(const HoneyHarvest& harvest) {
    if (!harvest.floralClass)
        return {FloralBucketKind::unclassified, {}};
    const QString source = harvest.monofloralSource ? harvest.monofloralSource->trimmed() : QString();
    switch (*harvest.floralClass) {
    case FloralClass::wildflower:
        return {FloralBucketKind::wildflower, {}};
    case FloralClass::monofloral:
        return source.isEmpty() ? FloralBucket{FloralBucketKind::monofloralUnnamed, {}}
                                : FloralBucket{FloralBucketKind::named, source};
    case FloralClass::honeydew:
        return source.isEmpty() ? FloralBucket{FloralBucketKind::honeydewUnnamed, {}}
                                : FloralBucket{FloralBucketKind::named, source};
    }
    return {FloralBucketKind::unclassified, {}};
}

QString HoneyYieldLabels::bucketLabel(const FloralBucket& bucket) {
    switch (bucket.kind) {
    case FloralBucketKind::named:
        return bucket.name;
    case FloralBucketKind::wildflower:
        return QStringLiteral("Wildflower");
    case FloralBucketKind::honeydewUnnamed:
        return QStringLiteral("Honeydew");
    case FloralBucketKind::monofloralUnnamed:
        return QStringLiteral("Monofloral");
    case FloralBucketKind::unclassified:
        return QStringLiteral("Unclassified");
    }
    return {};
}

std::optional<QString> HoneyYieldLabels::floralSourceLabel(const HoneyHarvest& harvest) {
    if (!harvest.floralClass)
        return std::nullopt;
    if (*harvest.floralClass == FloralClass::wildflower)
        return QStringLiteral("Wildflower");
    return bucketLabel(bucketOf(harvest)) + QStringLiteral(" · ") +
           (labConfirmed(harvest) ? QStringLiteral("lab-confirmed") : QStringLiteral("self-declared"));
}

} // namespace vd
