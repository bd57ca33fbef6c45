#include "features/apiary/hive_trend_labels.h"

#include "features/apiary/hive_texts.h"
#include "l10n/app_localizations.h"

namespace vd {

namespace {

template <class Text>
QStringList labelled(const std::vector<std::optional<std::int64_t>>& values,
                     const std::vector<QDateTime>& dates, Text text) {
    QStringList out;
    for (std::size_t i = 0; i < values.size(); ++i)
        out << (values[i] && i < dates.size()
                    ? text(*values[i]) + HiveTexts::dot() + HiveTexts::date(dates[i])
                    : QString());
    return out;
}

} // namespace

QStringList HiveTrendLabels::mites(const HiveTrendSeries& series) {
    return labelled(series.varroa, series.dates, [](std::int64_t count) {
        return AppLocalizations::ofOrTemplate().hiveMitesTitle(static_cast<int>(count));
    });
}

QStringList HiveTrendLabels::ratings(const std::vector<std::optional<std::int64_t>>& values,
                                     const std::vector<QDateTime>& dates) {
    return labelled(values, dates, [](std::int64_t rating) {
        return AppLocalizations::ofOrTemplate().hiveTrendsOutOfFive(static_cast<int>(rating));
    });
}

} // namespace vd
