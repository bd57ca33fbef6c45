#pragma once

#include "data/db/query_stream.h"
#include "data/enums.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// A planting that grows but is not yet placed in a plot.
struct NurseryItem {
    QString plantingId{};
    QString label{};
    StartedMethod startedMethod = StartedMethod::transplant;
    QDateTime startedDate{};
    // How many were started.
    std::optional<std::int64_t> sownQuantity{};
    // How many have been placed so far.
    std::optional<std::int64_t> quantity{};
    bool operator==(const NurseryItem&) const = default;
};

enum class NurserySort { oldestFirst, alphabetical, newestFirst };

// The nursery: active plantings that still need a plot, of the given place (else the active
// one) and of no place, oldest first.
class NurseryService {
public:
    explicit NurseryService(GardenDatabase& db)
        : m_db(db) {}

    std::vector<NurseryItem> items(const std::optional<QString>& placeId = std::nullopt);
    static std::shared_ptr<QueryStream<std::vector<NurseryItem>>>
    watch(GardenDatabase& db, const std::optional<QString>& placeId = std::nullopt);
    static const QSet<QString>& tables();

    // The items whose label holds the trimmed query (case ignored), in the sort's order.
    static std::vector<NurseryItem> visibleItems(const std::vector<NurseryItem>& items, const QString& query,
                                                 NurserySort sort);
    // "Remaining: 7 of 12"; empty without a sown quantity.
    static QString remainingText(const NurseryItem& item);
    // "today", "1 day ago", "5 days ago": whole days from the started day to `now`.
    static QString ageText(const QDateTime& started, const QDateTime& now);
    static QString methodLabel(StartedMethod method);

private:
    GardenDatabase& m_db;
};

} // namespace vd
