#pragma once

#include "data/services/reports/public/egg_production_report.h"
#include "shared/windowed_list_model.h"

#include <QFuture>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

// The egg report's hens of one window, most eggs first: the first rows as the report brought them,
// the next window read as the view nears the end (fetchMore). The report does not follow later
// logs, so the rows read stay until the rows are set again; an answer for older rows is dropped.
class EggBirdRowsModel : public WindowedListModel {
    Q_OBJECT
public:
    using Answer = QFuture<Result<std::vector<BirdEggSummary>>>;
    using Source = std::function<Answer(std::optional<EggBirdKey> after, int limit)>;

    static constexpr int kWindow = 60;

    explicit EggBirdRowsModel(QObject* parent = nullptr);

    // The first rows and where the rest come from; a first window shorter than `firstWindow` is
    // the whole list.
    void setRows(std::vector<BirdEggSummary> rows, int firstWindow, Source source);
    const BirdEggSummary& rowAt(int row) const { return m_rows.at(std::size_t(row)); }
    // The first row's eggs: what the share bars are measured against.
    std::int64_t most() const { return m_rows.empty() ? 1 : std::max<std::int64_t>(1, m_rows.front().count); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    Source m_source;
    std::vector<BirdEggSummary> m_rows;
};

} // namespace vd
