#pragma once

#include "data/services/reports/public/crop_report_rows.h"
#include "shared/windowed_list_model.h"

#include <QFuture>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

// A list of the crop report's plantings read one window at a time: the first when a source is
// set, the next as the view nears the end (fetchMore). The report does not follow later writes,
// so the rows read stay as they are until the source changes; an answer of an older source is
// dropped.
class CropReportRowsModel : public WindowedListModel {
    Q_OBJECT
public:
    enum Role { TitleRole = Qt::UserRole + 1, IdRole };

    using Answer = QFuture<Result<std::vector<CropReportRow>>>;
    using Source = std::function<Answer(std::optional<CropRowKey> after, int limit)>;

    static constexpr int kWindow = 60;

    explicit CropReportRowsModel(QObject* parent = nullptr);

    // Starts over from the first window of `source`.
    void setSource(Source source);
    bool isLoaded() const { return m_loaded; }
    const PlantingWithContext& plantingAt(int row) const { return m_rows.at(std::size_t(row)).planting; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    void read(std::optional<CropRowKey> after);

    Source m_source;
    std::vector<CropReportRow> m_rows;
    bool m_loaded = false;
};

} // namespace vd
