/*
 * Declares a widget that switches between a loading page, an error page and a scrolling page of
 * cards, and keeps the latest data beside the labels that display it. The build methods create the
 * cards and the show methods write into the widgets held here, so building has to come first.
 * Several show methods take no argument and work from what the object already holds, so one part
 * can be redrawn without passing its inputs again.
 */
#pragma once

#include "data/services/dashboard/public/dashboard_snapshot.h"
#include "data/services/dashboard/public/weather_poll_status.h"
#include "data/services/finance/public/finance_report_data.h"
#include "features/home/home_services.h"
#include "shared/providers/providers.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QToolButton;

namespace vd {

class DashboardCard;
class SectionCard;
class DroughtPill;
class StatTile;
class WeatherAlertsCard;

// Closed for the rest of the run (nothing stored).
extern const StateProvider<bool> seasonBannerDismissedProvider;

// The Home tab: the greeting banner over the dashboard cards. Built once; each provider's
// listener updates the part it owns.
class DashboardScreen : public QWidget {
    Q_OBJECT
public:
    explicit DashboardScreen(QWidget* parent = nullptr, ProviderContainer* container = nullptr);

    // "loading", "error" or "data" (tests).
    QString state() const { return m_state; }
    // Runs the manual refresh (the Retry weather button and F5 of the shell do the same).
    void refresh();

private:
    void buildUi();
    QWidget* buildHero(QWidget* parent);
    SectionCard* buildToday(QWidget* parent);
    DashboardCard* buildThisWeek(QWidget* parent);
    DashboardCard* buildSeasonBanner(QWidget* parent);
    SectionCard* buildFinanceCard(QWidget* parent);

    void showSnapshot(const AsyncValue<DashboardSnapshot>& value);
    void showHero(const std::optional<UserProfileData>& profile);
    void showToday();
    // A load can finish successfully and still hold no digest, so an empty optional is a separate
    // case from loading or error.
    void showThisWeek(const AsyncValue<std::optional<ThisWeekDigest>>& value);
    void showThisWeekEmptyText();
    void showSeasonBanner();
    void openWeeklyDigest();
    void openTasks();
    void openSeasonReview();
    void openFinances();
    void showFinanceMonth();

    // QPointer turns null by itself if the container is destroyed first, so test it before use.
    QPointer<ProviderContainer> m_container;
    // Members are destroyed before the QWidget base deletes its children, so these handles are
    // released while child labels and cards still exist.
    std::vector<std::unique_ptr<ProviderSubscription>> m_subscriptions;
    std::unique_ptr<ProviderSubscription> m_reconcile;
    QString m_state;
    // Empty until a value is stored, which keeps "nothing received yet" apart from a received
    // value with default contents.
    std::optional<DashboardSnapshot> m_snapshot;
    std::optional<WeatherPollStatus> m_pollStatus;
    std::optional<Units> m_units;

    QStackedLayout* m_pages = nullptr;
    QWidget* m_loadingPage = nullptr;
    QLabel* m_errorText = nullptr;
    QWidget* m_errorPage = nullptr;
    QScrollArea* m_scroll = nullptr;

    QWidget* m_hero = nullptr;
    QLabel* m_heroWeek = nullptr;
    QLabel* m_heroGreeting = nullptr;

    WeatherAlertsCard* m_alerts = nullptr;
    SectionCard* m_today = nullptr;
    // The braces set all six pointers to null; without them they would be indeterminate until
    // assigned.
    std::array<StatTile*, 6> m_stats{};
    DroughtPill* m_droughtPill = nullptr;
    QLabel* m_missingInput = nullptr;
    QWidget* m_pollLine = nullptr;
    QLabel* m_pollIcon = nullptr;
    QLabel* m_pollText = nullptr;
    QPushButton* m_retry = nullptr;
    QLabel* m_staleHint = nullptr;

    DashboardCard* m_thisWeek = nullptr;
    QProgressBar* m_thisWeekProgress = nullptr;
    QLabel* m_thisWeekSummary = nullptr;
    QWidget* m_thisWeekEntries = nullptr;
    QLabel* m_thisWeekEmpty = nullptr;
    QLabel* m_thisWeekError = nullptr;

    SectionCard* m_finance = nullptr;
    std::array<StatTile*, 3> m_financeFigures{};
    QString m_currency = QStringLiteral("USD");
    std::optional<FinanceTotals> m_financeTotals;
    DashboardCard* m_season = nullptr;
    QLabel* m_seasonTitle = nullptr;
    int m_seasonYear = 0;
};

} // namespace vd
