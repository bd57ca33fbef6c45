/*
 * Filters, sorts and words nursery entries for display, working only on the values passed in. The
 * functions don't depend on each other and need no database, and the current time is a parameter.
 */
#include "data/services/planning/public/nursery_item.h"

#include <algorithm>

namespace vd {

std::vector<NurseryItem> NurseryRules::visibleItems(const std::vector<NurseryItem>& items,
                                                    const QString& query, NurserySort sort) {
    // A query of only spaces trims to empty and matches everything.
    const QString needle = query.trimmed().toLower();
    std::vector<NurseryItem> out;
    for (const auto& item : items)
        if (needle.isEmpty() || item.label.toLower().contains(needle))
            out.push_back(item);
    // Stable sorting keeps entries with equal keys in their incoming order, and any other sort
    // value leaves the whole list in that order.
    if (sort == NurserySort::alphabetical)
        std::stable_sort(out.begin(), out.end(), [](const NurseryItem& a, const NurseryItem& b) {
            return a.label.toLower() < b.label.toLower();
        });
    else if (sort == NurserySort::newestFirst)
        std::stable_sort(out.begin(), out.end(), [](const NurseryItem& a, const NurseryItem& b) {
            return a.startedDate > b.startedDate;
        });
    return out;
}

// Empty when the sown amount is unknown. An unknown quantity counts as 0: 12 sown and 5 in
// quantity gives "Remaining: 7 of 12".
QString NurseryRules::remainingText(const NurseryItem& item) {
    if (!item.sownQuantity)
        return {};
    return QStringLiteral("Remaining: %1 of %2")
        .arg(*item.sownQuantity - item.quantity.value_or(0))
        .arg(*item.sownQuantity);
}

QString NurseryRules::ageText(const QDateTime& started, const QDateTime& now) {
    // Counts from midnight of the start day, so something started at 23:00 is "1 day ago" at 01:00
    // the next night. A start in the future is clamped to 0 and reads "today".
    const qint64 days = std::max<qint64>(0, QDateTime(started.date(), QTime(0, 0)).secsTo(now) / 86400);
    if (days == 0)
        return QStringLiteral("today");
    if (days == 1)
        return QStringLiteral("1 day ago");
    return QStringLiteral("%1 days ago").arg(days);
}

QString NurseryRules::methodLabel(StartedMethod method) {
    switch (method) {
    case StartedMethod::directSow:
        return QStringLiteral("Direct sow");
    case StartedMethod::transplant:
        return QStringLiteral("Indoor sow");
    case StartedMethod::purchased:
        return QStringLiteral("Purchased");
    case StartedMethod::bareRoot:
        return QStringLiteral("Bare root");
    case StartedMethod::division:
        return QStringLiteral("Division");
    case StartedMethod::cutting:
        return QStringLiteral("Cutting");
    }
    // Reached only by a value outside the listed methods.
    return {};
}

} // namespace vd
