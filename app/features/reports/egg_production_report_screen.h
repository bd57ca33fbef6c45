#pragma once

#include "data/services/reports/public/egg_production_report.h"
#include "shared/page.h"
#include "shared/providers/providers.h"

#include <QFuture>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace vd {

class AfterFirstPaint;
class BottomSheet;
class EggBirdList;
class ReportSectionCard;
class ReportStateView;
class SegmentedButton;

// The egg report of the chosen flock (every flock without one) in the insights scope, read again
// when the flock or the scope changes.
extern const Family<FutureProvider<std::shared_ptr<const EggProductionReportData>>, std::optional<QString>>
    eggProductionReportProvider;

enum class EggWindow { last7, last30, thisYear };

// The eggs laid per day or month against the recent average or the year before, per bird, per
// size and per year; chips choose the flock, the species and the window.
class EggProductionReportScreen : public Page {
    Q_OBJECT
public:
    explicit EggProductionReportScreen(ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~EggProductionReportScreen() override;

    void chooseFlock(std::optional<QString> flockId);
    void chooseKind(std::optional<PoultryKind> kind);
    void chooseWindow(EggWindow window);
    EggWindow window() const { return m_window; }

    // What is shown (tests).
    QString state() const;
    QString errorText() const;
    QStringList sectionTitles() const;
    ReportSectionCard* section(const QString& title) const;
    QStringList texts(const QString& sectionTitle) const;
    QStringList flockChips() const;
    QStringList kindChips() const;
    // The timeline's bars' labels, in order (empty cells included).
    QStringList dayLabels() const;
    // The timeline's columns as "eggs/behind/events/stash", in order.
    QStringList timelineColumns() const;
    // The "By bird" list's hens read so far: each one's name (when it has one), breed and eggs.
    QStringList birdRowTexts() const;
    EggBirdList* birdList() const;
    // The timeline's bars; a click on a day or month with events (or a stash find) opens its sheet.
    QWidget* timelineBars() const;
    // The drill-down sheet last opened, while it is open.
    BottomSheet* drillSheet() const { return m_drill; }

private:
    void listen();
    void show(const AsyncValue<std::shared_ptr<const EggProductionReportData>>& value);
    // The chosen window's page, or the loading state while the hens it lists are still read.
    void showWindow();
    void rebuild();
    // The last 7 and 30 days' hens, read once the year's first page is painted, or at once when a
    // window needs them.
    void readRecentBirds();
    void takeRecentBirds(const EggProductionReportData* askedFor, Result<EggRecentBirds> answer);

    QPointer<ProviderContainer> m_container;
    std::unique_ptr<ProviderSubscription> m_sub;
    std::unique_ptr<ProviderSubscription> m_scopeSub;
    EggWindow m_window = EggWindow::thisYear;
    std::optional<QString> m_flock;
    std::optional<PoultryKind> m_kind;
    std::shared_ptr<const EggProductionReportData> m_data;
    // The last 7 and 30 days' hens of m_data when it came without them; the report they are read for.
    std::optional<EggRecentBirds> m_recentBirds;
    const EggProductionReportData* m_recentReadFor = nullptr;
    // A window waits for them in the loading state.
    bool m_awaitingRecentBirds = false;
    ReportStateView* m_states = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_body = nullptr;
    SegmentedButton* m_flockRow = nullptr;
    SegmentedButton* m_kindRow = nullptr;
    QStringList m_dayLabels;
    QStringList m_timelineColumns;
    QPointer<EggBirdList> m_birdList;
    // The scope the report was read for.
    std::optional<QString> m_scope;
    QPointer<BottomSheet> m_drill;
    // The sections below the first page, built once it is painted.
    AfterFirstPaint* m_laterSections = nullptr;
};

} // namespace vd
