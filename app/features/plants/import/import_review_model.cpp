#include "features/plants/import/import_review_model.h"

#include <QLabel>
#include <QScrollArea>
#include <algorithm>

namespace vd {

namespace {
int tierRank(MatchTier tier) {
    switch (tier) {
    case MatchTier::unmatched:
        return 0;
    case MatchTier::guessed:
        return 1;
    case MatchTier::matched:
        return 2;
    }
    return 0;
}
} // namespace

std::optional<QString> ReviewRow::varietyName() const {
    if (resolved.varietyName && !resolved.varietyName->isEmpty())
        return resolved.varietyName;
    return match.varietyName;
}

QString ReviewRow::heading() const {
    const auto variety = varietyName();
    return variety ? resolved.cropName + QStringLiteral(" · ") + *variety : resolved.cropName;
}

std::vector<ReviewRow> buildReviewRows(const std::vector<ParsedImportRow>& rows,
                                       const PlantNameMatcher& matcher) {
    std::vector<ReviewRow> out;
    out.reserve(rows.size());
    for (const ParsedImportRow& parsed : rows) {
        ReviewRow row;
        row.match = matcher.match(parsed.name, parsed.latin, parsed.variety);
        row.resolved = ResolvedImportRow::defaultFor(row.match, parsed.daysToMaturity);
        row.daysToMaturity = parsed.daysToMaturity;
        row.plantedDate = parsed.plantedDate;
        row.plantedPrecision = parsed.plantedPrecision.value_or(DatePrecision::day);
        row.location = parsed.location;
        out.push_back(std::move(row));
    }
    std::stable_sort(out.begin(), out.end(), [](const ReviewRow& a, const ReviewRow& b) {
        return tierRank(a.match.tier) < tierRank(b.match.tier);
    });
    return out;
}

ImportReviewModel::ImportReviewModel(std::vector<ReviewRow> rows, QObject* parent)
    : QAbstractListModel(parent)
    , m_rows(std::move(rows)) {}

int ImportReviewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant ImportReviewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return at(index.row()).heading();
    return {};
}

void ImportReviewModel::edit(int row, const std::function<void(ReviewRow&)>& change) {
    if (row < 0 || row >= rowCount())
        return;
    change(m_rows[static_cast<std::size_t>(row)]);
    Q_EMIT dataChanged(index(row), index(row));
}

void ImportReviewModel::setDateWhereMissing(const PlantedDate& date) {
    for (int i = 0; i < rowCount(); ++i)
        if (!at(i).plantedDate)
            edit(i, [&](ReviewRow& r) {
                r.plantedDate = date.date;
                r.plantedPrecision = date.precision;
            });
}

void ImportReviewModel::remove(int row) {
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

int ImportReviewModel::missingDateCount() const {
    return static_cast<int>(
        std::count_if(m_rows.begin(), m_rows.end(), [](const ReviewRow& r) { return !r.plantedDate; }));
}

} // namespace vd
