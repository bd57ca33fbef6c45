#pragma once

#include "data/services/apiary/public/varroa_analysis_data.h"
#include "features/reports/varroa_hive_chips.h"
#include "features/reports/varroa_timeline_chart.h"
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
    // The chips and ranges atop the page, and whether the sections below them are out of view.
    struct VarroaTop {
        QVBoxLayout* body = nullptr;
        QString rangeLabel;
        bool timelineBelow = false;
        bool restBelow = false;
    };

    void show(const AsyncValue<VarroaAnalysisData>& value);
    void showFirstPage(const AsyncValue<VarroaFirstPage>& value);
    void listenWhole();
    void rebuild();
    QVBoxLayout* startBody();
    VarroaTop addTop(QVBoxLayout* body, const std::vector<const Hive*>& withData);
    void placeLower(const VarroaTop& top, const std::vector<const Hive*>& withData);
    std::vector<const Hive*> withDataOf(const VarroaAnalysisData& d) const;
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
    // A page of chips shown from the hives alone while the counts are read: its top, chips and
    // range, for the whole answer to go on from when it shows the same chips.
    std::optional<VarroaFirstPage> m_firstPage;
    std::optional<VarroaTop> m_firstTop;
    VarroaTimeRange m_firstRange = VarroaTimeRange::last12Months;
    bool m_selectedByFirstPage = false;
    bool m_listeningWhole = false;
    // The chip the keyboard was on in the row built before, -1 for none.
    int m_keyboardChip = -1;
    VarroaTimeRange m_range = VarroaTimeRange::last12Months;
    QSet<QString> m_selected;
    // The sections below the first page, built once it is painted (or when a test asks).
    AfterFirstPaint* m_later = nullptr;
    QPointer<ReportSectionCard> m_gapsCard;
    std::size_t m_gapsBuilt = 0;
};

} // namespace vd
