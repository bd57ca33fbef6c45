#pragma once

#include "data/services/apiary/public/varroa_analysis_data.h"
#include "features/reports/varroa_hive_chips.h"
#include "shared/page.h"
#include "shared/providers/consumer_ref.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QPainter;
class QPushButton;
class QVBoxLayout;

namespace vd {

class AfterFirstPaint;
class ReportSectionCard;
class ReportStateView;

enum class VarroaTimeRange { last12Months, last2Years, allTime };

// What the mite timeline draws: each selected hive's counts in the window and its treatments,
// on one scale of dates and counts.
struct VarroaTimelineSeries {
    QColor color;
    std::vector<VarroaCountPoint> counts;
    std::vector<TreatmentMarker> markers;
};

class VarroaTimelineChart : public QWidget {
    Q_OBJECT
public:
    VarroaTimelineChart(std::vector<VarroaTimelineSeries> series, int maximum, int threshold,
                        QWidget* parent);
    int maximum() const { return m_maximum; }
    // The horizontal place of an instant on a chart `width` wide, left to right; markers beyond
    // the counts' span sit at the edge.
    double xFor(const QDateTime& at, double width) const;

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::vector<VarroaTimelineSeries> m_series;
    int m_maximum;
    int m_threshold;
    qint64 m_first = 0;
    qint64 m_last = 0;
};

// "Varroa Pressure & Treatment" for the insights scope: each hive's mite counts over a window with
// its treatments, the counts around each treatment, pre-winter loads against winter outcomes and
// the overdue active hives. Read-only.
class VarroaAnalysisScreen : public Page {
    Q_OBJECT
public:
    explicit VarroaAnalysisScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);

    // What is shown (tests).
    QString state() const;
    ReportSectionCard* section(const QString& title) const;
    QStringList sectionTitles() const;
    QStringList texts(const QString& sectionTitle) const;
    VarroaTimelineChart* timeline() const;
    VarroaHiveChips* hiveChips() const;
    QSet<QString> selectedHives() const { return m_selected; }
    void setRange(VarroaTimeRange range);
    // Selects or deselects a hive's chip as a tap does.
    void toggleHive(const QString& hiveId);

    static QString deltaText(double fraction);
    // The overdue hives' rows built so far; the rest come as the page scrolls to the list's end.
    int gapRowsBuilt() const;

    // The list stands at the page's foot: its first rows are built only to give it a length.
    static constexpr int kFirstGapRows = 10;
    static constexpr int kGapWindowRows = 40;

private:
    void show(const AsyncValue<VarroaAnalysisData>& value);
    void rebuild();
    void addEmptyState(QVBoxLayout* body);
    void addTimeline(QVBoxLayout* body, const std::vector<const Hive*>& withData);
    void addTreatments(QVBoxLayout* body);
    void addWinterChart(QVBoxLayout* body);
    void addGaps(QVBoxLayout* body);
    bool buildGapRows(int count);
    void openTreatmentsSheet();
    QString hiveName(const QString& hiveId) const;

    ConsumerRef m_ref;
    ReportStateView* m_states = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_body = nullptr;
    std::optional<VarroaAnalysisData> m_data;
    VarroaTimeRange m_range = VarroaTimeRange::last12Months;
    QSet<QString> m_selected;
    // The sections below the first page, built once it is painted (or when a test asks).
    AfterFirstPaint* m_later = nullptr;
    QPointer<ReportSectionCard> m_gapsCard;
    std::size_t m_gapsBuilt = 0;
};

} // namespace vd
