#include "features/plants/import/import_review_model.h"

#include "data/helpers/natural_order.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace vd {

std::optional<QString> ReviewRow::varietyName() const {
    if (resolved.varietyName && !resolved.varietyName->isEmpty())
        return resolved.varietyName;
    return match.varietyName;
}

QString ReviewRow::heading() const {
    const auto variety = varietyName();
    return variety ? resolved.cropName + QStringLiteral(" · ") + *variety : resolved.cropName;
}

ResolvedImportRow ReviewRow::toCommit() const {
    ResolvedImportRow row = resolved.withPlanting(location, plantedDate, plantedPrecision);
    row.quantity = quantity;
    row.notes = notes;
    row.writtenName = written;
    row.endedOn = endsAsHistory() ? pastEnd : std::nullopt;
    return row;
}

std::optional<QDate> pastEndOf(const ReviewRow& row, const ImportContext& context) {
    if (!row.plantedDate)
        return std::nullopt;
    QString cropId;
    switch (row.resolved.resolution) {
    case ImportResolution::existingCrop:
        cropId = row.resolved.existingCropId.value_or(QString());
        break;
    case ImportResolution::seedCatalog:
        cropId = kSeedCatalogCropPrefix + row.resolved.cropName;
        break;
    case ImportResolution::newCrop:
        break; // a crop new to the catalogue has no calendar yet
    }
    const std::optional<int> days =
        row.daysToMaturity ? std::optional<int>(static_cast<int>(*row.daysToMaturity)) : std::nullopt;
    return pastPlantingEnd(*row.plantedDate, context.crops.value(cropId), days, context.season,
                           context.today);
}

std::vector<ReviewRow> buildReviewRows(const std::vector<ParsedImportRow>& rows,
                                       const PlantNameMatcher& matcher, const ImportContext* context) {
    std::vector<ReviewRow> out;
    out.reserve(rows.size());
    // Ten years of a garden repeat a few dozen names: each is matched once.
    QHash<QString, PlantMatch> matched;
    for (const ParsedImportRow& parsed : rows) {
        ReviewRow row;
        const QString key = parsed.name + u'\x1f' + parsed.latin.value_or(QString()) + u'\x1f' +
                            parsed.variety.value_or(QString());
        auto it = matched.constFind(key);
        if (it == matched.cend())
            it = matched.insert(key, matcher.match(parsed.name, parsed.latin, parsed.variety));
        row.match = *it;
        row.resolved = ResolvedImportRow::defaultFor(row.match, parsed.daysToMaturity);
        row.written = parsed.name;
        row.daysToMaturity = parsed.daysToMaturity;
        row.plantedDate = parsed.plantedDate;
        row.plantedPrecision = parsed.plantedPrecision.value_or(DatePrecision::day);
        row.location = parsed.location;
        row.quantity = parsed.quantity;
        row.notes = parsed.notes;
        if (context)
            row.pastEnd = pastEndOf(row, *context);
        out.push_back(std::move(row));
    }
    std::stable_sort(out.begin(), out.end(), [](const ReviewRow& a, const ReviewRow& b) {
        return matchSureness(a.match.tier) < matchSureness(b.match.tier);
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
    ReviewRow& edited = m_rows[static_cast<std::size_t>(row)];
    change(edited);
    if (m_hasContext)
        edited.pastEnd = pastEndOf(edited, m_context);
    Q_EMIT dataChanged(index(row), index(row));
}

void ImportReviewModel::editRows(const std::vector<int>& rows,
                                 const std::function<void(ReviewRow&)>& change) {
    for (const int row : rows)
        edit(row, change);
}

void ImportReviewModel::setContext(ImportContext context) {
    m_context = std::move(context);
    m_hasContext = true;
    for (ReviewRow& row : m_rows)
        row.pastEnd = pastEndOf(row, m_context);
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

int ImportReviewModel::pastCount() const {
    return static_cast<int>(std::count_if(m_rows.begin(), m_rows.end(),
                                          [](const ReviewRow& r) { return r.pastEnd.has_value(); }));
}

int ImportReviewModel::keptGrowingCount() const {
    return static_cast<int>(std::count_if(m_rows.begin(), m_rows.end(),
                                          [](const ReviewRow& r) { return r.pastEnd && r.keepGrowing; }));
}

void ImportReviewModel::setKeepGrowing(bool keep) {
    for (ReviewRow& row : m_rows)
        if (row.pastEnd)
            row.keepGrowing = keep;
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

QStringList ImportReviewModel::locationsWithoutPlot() const {
    QSet<QString> known;
    for (const ImportPlot& plot : m_context.plots)
        known.insert(plotNameKey(plot.name));
    QStringList names;
    for (const ReviewRow& row : m_rows) {
        if (!row.location)
            continue;
        const QString key = plotNameKey(*row.location);
        if (key.isEmpty() || known.contains(key))
            continue;
        known.insert(key);
        names << row.location->simplified();
    }
    std::stable_sort(names.begin(), names.end(), naturalLess);
    return names;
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
