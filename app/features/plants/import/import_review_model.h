#pragma once

#include "data/services/plant_import/public/parsed_import_row.h"
#include "data/services/plant_import/public/resolved_import_row.h"
#include "data/services/plant_names/public/plant_name_matcher.h"

#include <QAbstractListModel>
#include <functional>
#include <vector>

namespace vd {

// One plant of the review: what the name matched, what it will become, and its planting.
struct ReviewRow {
    PlantMatch match;
    ResolvedImportRow resolved;
    std::optional<std::int64_t> daysToMaturity;
    std::optional<QDate> plantedDate;
    DatePrecision plantedPrecision = DatePrecision::day;
    std::optional<QString> location; // never empty

    // The crop name, and " · " and the variety when there is one.
    QString heading() const;
    std::optional<QString> varietyName() const;
    bool isNewCrop() const { return resolved.resolution == ImportResolution::newCrop; }
    // What the commit receives.
    ResolvedImportRow toCommit() const {
        return resolved.withPlanting(location, plantedDate, plantedPrecision);
    }
};

// Matches every parsed row and gives it the service's default decision; the rows that most need
// a look (unmatched, then guessed) come first, in input order within a tier.
std::vector<ReviewRow> buildReviewRows(const std::vector<ParsedImportRow>& rows,
                                       const PlantNameMatcher& matcher);

// The review's rows as a list model: edits go through it, and the cards follow its signals.
class ImportReviewModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ImportReviewModel(std::vector<ReviewRow> rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const std::vector<ReviewRow>& rows() const { return m_rows; }
    const ReviewRow& at(int row) const { return m_rows.at(static_cast<std::size_t>(row)); }
    // Changes one row and tells the views.
    void edit(int row, const std::function<void(ReviewRow&)>& change);
    // Every row without a date gets this one.
    void setDateWhereMissing(const PlantedDate& date);
    void remove(int row);
    int missingDateCount() const;

private:
    std::vector<ReviewRow> m_rows;
};

} // namespace vd
