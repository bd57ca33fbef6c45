#include "data/services/animals/public/feed_domain.h"

namespace vd {

QStringList feedTypeNames(FeedDomain domain) {
    QStringList out;
    if (domain == FeedDomain::bird)
        for (const auto type : enumValues<PoultryFeedType>())
            out << enumName(type);
    else
        for (const auto type : enumValues<LivestockFeedType>())
            out << enumName(type);
    return out;
}

std::optional<AnimalFeedType> feedTypeNamed(FeedDomain domain, const QString& name) {
    if (domain == FeedDomain::bird) {
        if (const auto type = enumFromName<PoultryFeedType>(name))
            return AnimalFeedType(*type);
    } else if (const auto type = enumFromName<LivestockFeedType>(name)) {
        return AnimalFeedType(*type);
    }
    return std::nullopt;
}

std::vector<AnimalFeedingProgram> feedProgramsForKind(FeedDomain domain, const QString& kindName) {
    if (domain == FeedDomain::bird) {
        if (const auto kind = enumFromName<PoultryKind>(kindName))
            return poultryPrograms(*kind);
    } else if (const auto kind = enumFromName<LivestockKind>(kindName)) {
        return livestockPrograms(*kind);
    }
    return {};
}

} // namespace vd
