#pragma once

#include "features/reports/crop_report_rows_model.h"

#include <QList>
#include <QPersistentModelIndex>
#include <QWidget>
#include <memory>

class QListView;

namespace vd {

class CropPressureCard;
class ReportsApi;

// The pressure portrait's plantings as a list over windows of rows, closed cards painted by a
// delegate; a tap opens a card in place (the card widget, asking for its findings) and a tap on the
// open card closes it again. The list is at most a few cards tall and reads the next window as it
// is scrolled near its end.
class CropPressureList : public QWidget {
    Q_OBJECT
public:
    // `expected`: how many rows the first window likely brings; the list is as tall as they
    // would be until it lands.
    CropPressureList(CropReportRowsModel::Source source, std::shared_ptr<const ReportsApi> reports,
                     int expected = 0, QWidget* parent = nullptr);

    // The list's height with `rows` closed cards.
    static int closedHeightFor(int rows);

    QListView* view() const { return m_view; }
    CropReportRowsModel* model() const { return m_model; }
    // The closed cards' summary lines of the rows read, in order (tests).
    QStringList summaries() const;
    // Opens the card of a row (or closes it when open); the open card, or none.
    CropPressureCard* toggle(int row);
    CropPressureCard* openCard(int row) const;

private:
    void close(const QPersistentModelIndex& index);
    void fitHeight();

    std::shared_ptr<const ReportsApi> m_reports;
    CropReportRowsModel* m_model;
    QListView* m_view;
    QList<QPersistentModelIndex> m_open;
    int m_expected = 0;
};

} // namespace vd
