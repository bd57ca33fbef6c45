/*
 * Builds the dashboard's widgets once and then refills them as providers report. The snapshot, the
 * profile's units and the weather poll status arrive separately and are kept in members, so
 * whichever changes can redraw the Today card from the latest of all three. A stacked layout shows
 * one of three pages, for loading, failure or data, and the snapshot alone chooses among them.
 * Cards and buttons open other screens through the factories in HomeServices and HomeTabPages, and
 * what cannot be opened is hidden, not clickable or ignored.
 */
#include "features/home/dashboard_screen.h"

#include "data/helpers/friendly_error.h"
#include "data/helpers/money.h"
#include "data/helpers/units.h"
#include "data/reference/currency_by_country.h"
#include "features/home/dashboard_format.h"
#include "features/home/drought_pill.h"
#include "features/home/fertigation_card.h"
#include "features/home/home_providers.h"
#include "features/home/home_screen.h"
#include "features/home/home_tab_pages.h"
#include "features/home/irrigation_card.h"
#include "features/home/pest_alerts_card.h"
#include "features/home/rainfed_card.h"
#include "features/home/weather_alerts_card.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"
#include "shared/buttons.h"
#include "shared/clamped_label.h"
#include "shared/dashboard_card.h"
#include "shared/elided_label.h"
#include "shared/icons.h"
#include "shared/navigator.h"
#include "shared/page.h"
#include "shared/progress_ring.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/dashboard_water_providers.h"
#include "shared/providers/finance_providers.h"
#include "shared/style_role.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

// Starts false; the banner's close button sets it to true, and the screen's listener then hides
// the banner.
const StateProvider<bool> seasonBannerDismissedProvider(QStringLiteral("seasonBannerDismissedProvider"),
                                                        [](Ref&) { return false; });

namespace {

const AppLocalizations& texts(const QObject* view) {
    const auto* l = AppLocalizations::of(view);
    // A view without localizations of its own gets the English texts, so callers can use the
    // result without a null test.
    return l ? *l : lookupAppLocalizations(QStringLiteral("en"));
}

// The greeting banner: the primary colour, on-primary text, the whole of it a button when the
// weekly digest can be opened.
class HeroBanner : public QWidget {
public:
    explicit HeroBanner(QWidget* parent)
        : QWidget(parent) {
        setObjectName(QStringLiteral("heroBanner"));
        setSurfaceRole(this, SurfaceRole::primary, 0);
    }
    std::function<void()> onTap;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Other mouse buttons are ignored, and so is any click while no handler is set, which is
        // how the banner stays a plain heading when there is no digest to open.
        if (onTap && event->button() == Qt::LeftButton)
            onTap();
    }
};

QString digestIcon(const QString& name) {
    static const QStringList known{QStringLiteral("warning"),    QStringLiteral("wb_sunny"),
                                   QStringLiteral("ac_unit"),    QStringLiteral("severe_cold"),
                                   QStringLiteral("water_drop"), QStringLiteral("umbrella"),
                                   QStringLiteral("spa"),        QStringLiteral("bug_report"),
                                   QStringLiteral("event_note"), QStringLiteral("more_horiz")};
    // A name outside the list becomes the info icon, so a digest entry never asks for an icon this
    // screen does not expect.
    return known.contains(name) ? name : QStringLiteral("info_outline");
}

QColor digestColor(ThisWeekEntry::Priority priority) {
    const auto& c = activeColorScheme();
    switch (priority) {
    case ThisWeekEntry::Priority::critical:
        return c.error;
    case ThisWeekEntry::Priority::thisWeek:
        // A colour scheme may leave the tertiary colour unset, which shows as an invalid QColor;
        // the secondary one stands in for it.
        return c.tertiary.isValid() ? c.tertiary : c.secondary;
    case ThisWeekEntry::Priority::headsUp:
        break;
    }
    return c.outline;
}

} // namespace

// Without a container argument the current one is used. If that is null too, the screen is built
// but subscribes to nothing and stays on its loading page.
DashboardScreen::DashboardScreen(QWidget* parent, ProviderContainer* container)
    : QWidget(parent)
    , m_container(container ? container : ProviderContainer::current()) {
    setObjectName(QStringLiteral("dashboardScreen"));
    // The widgets must exist before the first listen call, since the handlers below write straight
    // into them.
    buildUi();
    if (!m_container)
        return;
    auto& c = *m_container;
    m_subscriptions.push_back(c.listen(
        userProfileProvider,
        [this](const AsyncValue<std::optional<UserProfileData>>& v) {
            const auto& profile = v.valueOrNull();
            // There are two levels of optional here: the outer one is null while no profile value
            // is at hand, the inner one is empty when there is no profile. Both clear the units,
            // but just the outer one leaves the greeting as it was.
            m_units = profile && *profile ? std::optional<Units>((*profile)->units) : std::nullopt;
            if (profile)
                showHero(*profile);
            // The temperature and rain tiles are formatted with m_units, so a change of units has
            // to redraw them.
            showToday();
        },
        true));
    m_subscriptions.push_back(c.listen(
        weatherPollStatusProvider,
        [this](const AsyncValue<std::optional<WeatherPollStatus>>& v) {
            // A status without a value is treated as none, which takes the error line and the
            // Retry button off the card.
            m_pollStatus = v.hasValue() ? v.value() : std::nullopt;
            showToday();
        },
        true));
    m_subscriptions.push_back(c.listen(
        dashboardSnapshotProvider, [this](const AsyncValue<DashboardSnapshot>& v) { showSnapshot(v); },
        true));
    m_subscriptions.push_back(c.listen(
        homeThisWeekProvider, [this](const AsyncValue<std::optional<ThisWeekDigest>>& v) { showThisWeek(v); },
        true));
    // The flag passed in is ignored, because showSeasonBanner reads the provider itself together
    // with the date and the season screen's factory.
    m_subscriptions.push_back(c.listen(
        seasonBannerDismissedProvider, [this](bool) { showSeasonBanner(); }, true));
    // isHidden reports the flag that buildFinanceCard set through setVisible. isVisible would not
    // do here: it is false for every child as long as the screen itself has not been shown. A
    // hidden finance card causes no finance reads from this screen.
    if (!m_finance->isHidden()) {
        m_subscriptions.push_back(c.listen(
            effectiveCurrencyProvider,
            [this](const QString& code) {
                // The totals hold sums by currency, so a new currency code needs no new read, just
                // another pass over the totals already kept.
                m_currency = code;
                showFinanceMonth();
            },
            true));
        // The Finances screen's own figures, so both show the same cents.
        m_subscriptions.push_back(c.listen(
            financeMonthTotalsProvider,
            [this](const AsyncValue<FinanceTotals>& v) {
                // A failed read keeps the last figures received.
                if (v.hasValue())
                    m_financeTotals = v.value();
                showFinanceMonth();
            },
            true));
    }
}

// Creates the loading, error and data pages and leaves the loading page in front. The cards appear
// from top to bottom in the order they are added. Those given the container are not fed from this
// class, while Today, This Week, the finances and the season banner are filled by the show
// methods.
void DashboardScreen::buildUi() {
    m_pages = new QStackedLayout(this);

    m_loadingPage = new QWidget(this);
    auto* loading = new QVBoxLayout(m_loadingPage);
    loading->addStretch();
    loading->addWidget(new ProgressRing(m_loadingPage, 36, 3), 0, Qt::AlignHCenter);
    loading->addStretch();
    m_pages->addWidget(m_loadingPage);

    m_errorPage = new QWidget(this);
    auto* error = new QVBoxLayout(m_errorPage);
    error->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::xl);
    m_errorText = typeLabel(QString(), TypeRole::bodyLarge, activeColorScheme().error, m_errorPage);
    m_errorText->setObjectName(QStringLiteral("dashboardError"));
    error->addWidget(m_errorText);
    error->addStretch();
    m_pages->addWidget(m_errorPage);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("dashboardScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The page follows the width of the viewport and scrolls vertically only, so a card that
    // cannot shrink to that width would be cut off with no way to scroll to the rest.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget(m_scroll);
    page->setObjectName(QStringLiteral("dashboardContent"));
    auto* column = new QVBoxLayout(page);
    // No side margins here, so the hero banner reaches both edges; the cards get their margins
    // from a layout of their own inside this one.
    column->setContentsMargins(0, 0, 0, spacing::xl);
    column->setSpacing(0);
    m_hero = buildHero(page);
    column->addWidget(m_hero);

    auto* cards = new QVBoxLayout;
    cards->setContentsMargins(spacing::l, spacing::l, spacing::l, 0);
    cards->setSpacing(spacing::m);
    m_alerts = new WeatherAlertsCard(page, m_container);
    cards->addWidget(m_alerts);
    m_today = buildToday(page);
    cards->addWidget(m_today);
    m_thisWeek = buildThisWeek(page);
    cards->addWidget(m_thisWeek);
    m_finance = buildFinanceCard(page);
    cards->addWidget(m_finance);
    m_season = buildSeasonBanner(page);
    cards->addWidget(m_season);
    cards->addWidget(new IrrigationCard(page, m_container));
    cards->addWidget(new FertigationCard(page, m_container));
    cards->addWidget(new RainfedCard(page, m_container));
    cards->addWidget(new PestAlertsCard(m_container, page));
    column->addLayout(cards);
    // The spare height goes below the cards, not into them.
    column->addStretch(1);
    m_scroll->setWidget(page);
    m_pages->addWidget(m_scroll);
    m_pages->setCurrentWidget(m_loadingPage);
    // Names the page in front. Each place that changes the current page must set this as well, as
    // showSnapshot does.
    m_state = QStringLiteral("loading");
}

// Builds the banner with empty labels; showHero fills them once a profile or a snapshot arrives.
QWidget* DashboardScreen::buildHero(QWidget* parent) {
    const auto& c = activeColorScheme();
    auto* hero = new HeroBanner(parent);
    auto* column = new QVBoxLayout(hero);
    column->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::xl);
    column->setSpacing(spacing::xs);
    m_heroWeek = typeLabel(QString(), TypeRole::labelMedium, withAlpha(c.onPrimary, 0.75), hero, true);
    m_heroWeek->setObjectName(QStringLiteral("heroWeekLine"));
    spaceLetters(m_heroWeek, 1.6);
    // One line: a long display name is cut with an ellipsis rather than stretch the banner.
    m_heroGreeting = new ClampedLabel(1, QString(), hero);
    m_heroGreeting->setAlignment(startAlignment() | Qt::AlignVCenter);
    setLabelColor(m_heroGreeting, c.onPrimary);
    m_heroGreeting->setObjectName(QStringLiteral("heroGreeting"));
    QFont gf = m_heroGreeting->font();
    gf.setPixelSize(28);
    gf.setWeight(QFont::DemiBold);
    m_heroGreeting->setFont(gf);
    column->addWidget(m_heroWeek);
    column->addWidget(m_heroGreeting);
    // Whether the banner reacts to a tap is settled here, when the screen is built. A digest
    // factory registered later would not make this banner clickable.
    if (HomeServices::instance().makeWeeklyDigestScreen) {
        hero->setCursor(Qt::PointingHandCursor);
        hero->onTap = [this] { openWeeklyDigest(); };
    }
    return hero;
}

// Lays out six tiles whose positions are fixed by index, since showToday fills them by number. The
// lines below the grid start hidden and appear when the data calls for them.
SectionCard* DashboardScreen::buildToday(QWidget* parent) {
    const auto& l10n = texts(this);
    const auto& c = activeColorScheme();
    auto* card = new SectionCard(l10n.dashboardTodayTitle(), parent);
    card->setObjectName(QStringLiteral("DashboardCard"));
    card->setAccessibleName(QStringLiteral("todayCard"));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(spacing::l);
    grid->setVerticalSpacing(spacing::l);
    for (int i = 0; i < 6; ++i) {
        m_stats[i] = new StatTile(card);
        m_stats[i]->setObjectName(QStringLiteral("todayStat%1").arg(i));
        // Three tiles to a row: tile 4 goes to row 1, column 1, and tile 5, the overdue count, to
        // the last place, where hiding it leaves no gap between the others.
        grid->addWidget(m_stats[i], i / 3, i % 3);
    }
    // Equal stretch shares the spare width evenly among the columns.
    for (int col = 0; col < 3; ++col)
        grid->setColumnStretch(col, 1);
    card->content()->addLayout(grid);
    m_missingInput = typeLabel(QString(), TypeRole::bodySmall, c.onSurfaceVariant, card);
    m_missingInput->setObjectName(QStringLiteral("todayMissingInput"));
    m_missingInput->setWordWrap(true);
    m_missingInput->hide();
    card->content()->addWidget(m_missingInput);
    m_droughtPill = new DroughtPill(card);
    m_droughtPill->setVisible(false);
    card->content()->addWidget(m_droughtPill);

    m_pollLine = new QWidget(card);
    auto* poll = new QHBoxLayout(m_pollLine);
    poll->setContentsMargins(0, 0, 0, 0);
    poll->setSpacing(spacing::s);
    // Aligned to the top below, the icon stays with the first line of a long error text.
    m_pollIcon = Icons::label(QStringLiteral("error_outline"), 18, c.error, m_pollLine);
    m_pollText = typeLabel(QString(), TypeRole::bodySmall, c.error, m_pollLine);
    m_pollText->setObjectName(QStringLiteral("weatherPollError"));
    poll->addWidget(m_pollIcon, 0, Qt::AlignTop);
    poll->addWidget(m_pollText, 1);
    card->content()->addWidget(m_pollLine);
    m_retry = kitButton(ButtonRole::text, l10n.dashboardRetryWeather(), card, QStringLiteral("refresh"),
                        QStringLiteral("retryWeather"));
    setCompact(m_retry);
    connect(m_retry, &QPushButton::clicked, this, [this] { refresh(); });
    card->content()->addWidget(m_retry, 0, Qt::AlignLeft);
    m_staleHint = typeLabel(l10n.dashboardRefreshHint(), TypeRole::bodySmall, c.outline, card);
    m_staleHint->setObjectName(QStringLiteral("staleHint"));
    QFont hf = m_staleHint->font();
    // Arabic has no italic face here: slanting it draws empty boxes.
    hf.setItalic(!l10n.dashboardRefreshHint().isRightToLeft());
    m_staleHint->setFont(hf);
    card->content()->addWidget(m_staleHint);
    // Until a poll status is known none of these shows. Later showToday shows either the error
    // line, with Retry where a refresh is possible, or the stale hint, never both together.
    m_pollLine->hide();
    m_retry->hide();
    m_staleHint->hide();
    return card;
}

// Builds every part the card can need (progress, error, summary, entries, empty text) at once;
// showThisWeek then switches them by visibility and rebuilds just the entry rows.
DashboardCard* DashboardScreen::buildThisWeek(QWidget* parent) {
    const auto& l10n = texts(this);
    const auto& c = activeColorScheme();
    auto* card = new DashboardCard(parent);
    card->setAccessibleName(QStringLiteral("thisWeekCard"));
    auto* heading = new QHBoxLayout;
    auto* title = typeLabel(l10n.dashboardHeroThisWeek(), TypeRole::labelMedium, c.primary, card, true);
    spaceLetters(title, 0.8);
    heading->addWidget(title, 1);
    // The arrow has to point onward in the reading direction. It is picked once, so a change of
    // direction needs a newly built card.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    heading->addWidget(Icons::label(rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"),
                                    20, c.outline, card));
    card->content()->addLayout(heading);
    m_thisWeekProgress = new QProgressBar(card);
    // A range from 0 to 0 makes QProgressBar show a busy indicator instead of a percentage.
    m_thisWeekProgress->setRange(0, 0);
    m_thisWeekProgress->setTextVisible(false);
    m_thisWeekProgress->setFixedHeight(3);
    setStyleRole(m_thisWeekProgress, StyleRole::thin); // drawn by the theme
    card->content()->addWidget(m_thisWeekProgress);
    m_thisWeekError = typeLabel(QString(), TypeRole::bodySmall, c.error, card);
    card->content()->addWidget(m_thisWeekError);
    m_thisWeekSummary = typeLabel(QString(), TypeRole::bodySmall, c.onSurfaceVariant, card);
    m_thisWeekSummary->setObjectName(QStringLiteral("thisWeekSummary"));
    card->content()->addWidget(m_thisWeekSummary);
    m_thisWeekEntries = new QWidget(card);
    auto* entries = new QVBoxLayout(m_thisWeekEntries);
    entries->setContentsMargins(0, 0, 0, 0);
    entries->setSpacing(spacing::s);
    card->content()->addWidget(m_thisWeekEntries);
    m_thisWeekEmpty = typeLabel(l10n.dashboardNothingPressing(), TypeRole::bodyMedium, c.outline, card);
    m_thisWeekEmpty->setObjectName(QStringLiteral("thisWeekEmpty"));
    card->content()->addWidget(m_thisWeekEmpty);
    // Its arrow leads to the week's page; without one, to the Tasks.
    const bool digest = bool(HomeServices::instance().makeWeeklyDigestScreen);
    // With neither a digest page nor a Tasks tab the card is not clickable, since its click would
    // lead nowhere.
    card->setClickable(digest || HomeTabPages::isMounted(HomeTab::tasks));
    // The digest flag is captured by value, so a click goes to the target that was chosen when the
    // card was made clickable.
    connect(card, &DashboardCard::clicked, this,
            [this, digest] { digest ? openWeeklyDigest() : openTasks(); });
    // Hidden until showThisWeek gets a state worth showing, so that without a digest the card does
    // not flash up first.
    card->hide();
    return card;
}

DashboardCard* DashboardScreen::buildSeasonBanner(QWidget* parent) {
    const auto& l10n = texts(this);
    const auto& c = activeColorScheme();
    auto* card = new DashboardCard(parent);
    card->setAccessibleName(QStringLiteral("seasonBanner"));
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing::l);
    row->addWidget(Icons::label(QStringLiteral("calendar_month"), 24, c.secondary, card));
    // The trailing underscore keeps this layout apart from the texts() helper, which the same
    // function calls.
    auto* texts_ = new QVBoxLayout;
    texts_->setSpacing(2);
    m_seasonTitle = typeLabel(QString(), TypeRole::titleMedium, c.onSurface, card);
    m_seasonTitle->setObjectName(QStringLiteral("seasonTitle"));
    texts_->addWidget(m_seasonTitle);
    texts_->addWidget(
        typeLabel(l10n.dashboardSeasonInReviewSubtitle(), TypeRole::bodyMedium, c.onSurfaceVariant, card));
    row->addLayout(texts_, 1);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    row->addWidget(Icons::label(rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), 20,
                                c.outline, card));
    auto* close = iconButton(QStringLiteral("close"), l10n.dashboardCloseBanner(),
                             QStringLiteral("closeSeasonBanner"), card, c.outline);
    // The click does not hide the card directly. It changes the provider, and the constructor's
    // listener calls showSeasonBanner, so the flag and the banner cannot disagree.
    connect(close, &QToolButton::clicked, this, [this] {
        if (m_container)
            m_container->notifier(seasonBannerDismissedProvider).setState(true);
    });
    row->addWidget(close);
    card->content()->addLayout(row);
    card->setClickable(true);
    connect(card, &DashboardCard::clicked, this, [this] { openSeasonReview(); });
    // The title has no year yet; showSeasonBanner sets it before it shows the banner.
    card->hide();
    return card;
}

// Builds the month's figures and the row of actions. The actions come from services that may be
// empty functions, and each button is shown or hidden to match.
SectionCard* DashboardScreen::buildFinanceCard(QWidget* parent) {
    const auto& l10n = texts(this);
    const auto& c = activeColorScheme();
    const auto& services = HomeServices::instance();
    auto* card = new SectionCard(l10n.financeTitle(), parent);
    card->setObjectName(QStringLiteral("DashboardCard"));
    card->setAccessibleName(QStringLiteral("financeCard"));
    // The same answer decides about the arrow and about the click on the card, so an arrow is
    // never drawn on a card that opens nothing.
    const bool opens = HomeTabPages::hasPage(ShellPage::finances);
    if (opens) {
        // The arrow says the card opens the Finances screen, as the This Week card's does.
        card->content()->removeWidget(card->titleLabel());
        // The title label moves from the card's content into this row. Taking it out of the layout
        // does not delete it, as its parent widget still owns it, and inserting the row at index 0
        // puts the title back on top.
        auto* heading = new QHBoxLayout;
        heading->addWidget(card->titleLabel(), 1);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        heading->addWidget(Icons::label(
            rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), 20, c.outline, card));
        card->content()->insertLayout(0, heading);
    }
    auto* month = typeLabel(l10n.dashboardFinanceThisMonth(), TypeRole::bodySmall, c.onSurfaceVariant, card);
    card->content()->addWidget(month);
    // The figures are labels: a click on them reaches the card.
    auto* figures = new QGridLayout;
    figures->setHorizontalSpacing(spacing::l);
    // The order must match showFinanceMonth, which fills index 0 with expenses, 1 with sales and 2
    // with the net.
    const QString names[] = {QStringLiteral("financeMonthExpenses"), QStringLiteral("financeMonthSales"),
                             QStringLiteral("financeMonthNet")};
    for (int i = 0; i < 3; ++i) {
        m_financeFigures[i] = new StatTile(card);
        m_financeFigures[i]->setObjectName(names[i]);
        figures->addWidget(m_financeFigures[i], 0, i);
        figures->setColumnStretch(i, 1);
    }
    card->content()->addLayout(figures);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(spacing::s);
    // The lambda captures this function's locals by reference, which is fine because it is called
    // only before the function returns.
    const auto addButton = [&](const QString& text, const QString& icon, const QString& name,
                               const std::function<void(QWidget*)>& open) {
        auto* button = kitButton(ButtonRole::text, text, card, icon, name);
        // With its width hint ignored and equal stretch, each visible button gets the same share
        // of the row however long its text is. A translation may then be cut, so the tooltip
        // repeats the full text.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        button->setToolTip(text);
        button->setVisible(bool(open));
        // The function is copied into the connection, since the reference parameter would be gone
        // by the time of a click. An empty one is never called through a click, because its button
        // is hidden.
        connect(button, &QPushButton::clicked, this, [this, open] { open(this); });
        buttons->addWidget(button, 1);
    };
    addButton(l10n.financeLogEntry(), QStringLiteral("add"), QStringLiteral("financeLogEntry"),
              services.logFinanceEntry);
    // The planner lists the saved scenarios first and offers a new one from there.
    addButton(l10n.financeInvestments(), QStringLiteral("calculate"), QStringLiteral("financeInvestments"),
              services.openInvestments ? std::function<void(QWidget*)>([](QWidget* context) {
                  // The service is looked up again at the click rather than captured. Without
                  // openInvestments the button falls back to addInvestment, and if that is empty
                  // as well, addButton hides it.
                  HomeServices::instance().openInvestments(context, QString());
              })
                                       : services.addInvestment);
    // The farm reports, the finance ledger among them.
    addButton(l10n.reportsOpenHub(), QStringLiteral("assessment"), QStringLiteral("financeReports"),
              HomeTabPages::hasPage(ShellPage::reports) ? std::function<void(QWidget*)>([](QWidget*) {
                  // A null page means there is nothing to open, and the click is dropped.
                  if (Page* page = HomeTabPages::createPage(ShellPage::reports))
                      HomeScreen::pushFromShell(page);
              })
                                                        : std::function<void(QWidget*)>());
    card->content()->addLayout(buttons);
    // The rest of the card opens the whole ledger.
    card->setClickable(opens);
    connect(card, &DashboardCard::clicked, this, [this] { openFinances(); });
    // Either of these two actions is enough to show the card. The constructor tests this flag
    // later to decide whether to listen to the finance providers, so it has to be set while the
    // widgets are built.
    card->setVisible(services.logFinanceEntry || services.addInvestment);
    return card;
}

void DashboardScreen::showFinanceMonth() {
    const auto& l10n = texts(this);
    // Before the first totals arrive the figures are worked out from a default FinanceTotals, so
    // the tiles have their labels from the start.
    const FinanceTotals totals = m_financeTotals.value_or(FinanceTotals{});
    const Money expenses = totals.expenses.sumOf(m_currency);
    const Money sales = totals.sales.sumOf(m_currency);
    // The subtraction may give no result; the net then falls back to a Money made from the
    // currency code alone. For example, sales of 100 and expenses of 140 give a net of -40, which
    // the last tile draws in the error colour.
    const Money net = sales.minus(expenses).value_or(Money(m_currency));
    const MoneyFormat format = moneyFormat(m_currency);
    const auto isolated = [&format](const Money& m) {
        // U+2066 and U+2069 enclose the amount in a left-to-right isolate, so sign, digits and
        // currency symbol keep their order inside right-to-left text.
        return QChar(0x2066) + format.format(m) + QChar(0x2069);
    };
    m_financeFigures[0]->set(l10n.financeExpenses(), isolated(expenses));
    m_financeFigures[1]->set(l10n.financeSales(), isolated(sales));
    m_financeFigures[2]->set(l10n.financeNet(), isolated(net),
                             net.isNegative() ? activeColorScheme().error : QColor());
}

// Chooses the page from the snapshot's state. The zeros returned by the three handlers are not
// used.
void DashboardScreen::showSnapshot(const AsyncValue<DashboardSnapshot>& value) {
    value.when(
        [this](const DashboardSnapshot& s) {
            // The copy outlives this call, because the profile and poll handlers redraw the Today
            // card from it at times of their own. A later loading or error state does not clear
            // it.
            m_snapshot = s;
            showHero(s.profile);
            showToday();
            showSeasonBanner();
            m_pages->setCurrentWidget(m_scroll);
            m_state = QStringLiteral("data");
            // While the data shows, the irrigation reminders are kept up to date (throttled).
            if (!m_reconcile && m_container)
                m_reconcile =
                    m_container->listen(irrigationReconcileProvider, [](const AsyncValue<Unit>&) {});
            return 0;
        },
        [this](std::exception_ptr error, const QString&) {
            m_errorText->setText(friendlyError(error));
            m_pages->setCurrentWidget(m_errorPage);
            m_state = QStringLiteral("error");
            return 0;
        },
        [this] {
            m_pages->setCurrentWidget(m_loadingPage);
            m_state = QStringLiteral("loading");
            return 0;
        });
}

// Called for the profile provider as well as for the snapshot, so the banner shows whichever
// profile came last. The local hour is read on each call, and the greeting changes from morning to
// afternoon with the next update, not by a timer.
void DashboardScreen::showHero(const std::optional<UserProfileData>& profile) {
    const auto& l10n = texts(this);
    m_heroWeek->setText(dashboard_format::heroWeekLine(l10n, profile));
    // The unchecked cast relies on buildHero having created a ClampedLabel. If another kind of
    // widget is put there, this line must change with it.
    static_cast<ClampedLabel*>(m_heroGreeting)
        ->setFullText(
            dashboard_format::greetingLine(l10n, Clock::now().toLocalTime().time().hour(), profile));
}

// Redraws the whole Today card from the snapshot, the units and the poll status together. It can
// be called repeatedly and in any order of arrival, since each line is set or hidden anew every
// time.
void DashboardScreen::showToday() {
    // The profile or the poll status may come before the first snapshot; there is nothing to draw
    // yet, and showSnapshot calls again once there is.
    if (!m_snapshot)
        return;
    const auto& s = *m_snapshot;
    const auto& l10n = texts(this);
    const auto& c = activeColorScheme();
    std::optional<qint64> age;
    if (s.latestSampleAt)
        age = s.latestSampleAt->secsTo(Clock::now());
    // Without a sample time there is no age, and the reading does not count as stale.
    const bool stale = age && dashboard_format::isStale(*age);
    // A sample 45 minutes old is labelled with that age and drawn in the muted outline colour; one
    // 10 minutes old also shows its age, but no colour is passed for it.
    m_stats[0]->set(age ? l10n.dashboardTempAge(dashboard_format::ageLabel(l10n, *age))
                        : l10n.dashboardTempNow(),
                    formatTempF(s.latestTempF, m_units), stale ? c.outline : QColor());
    m_stats[1]->set(l10n.dashboardLowTonight(), formatTempF(s.forecastLowF, m_units));
    m_stats[2]->set(l10n.dashboardTasksToday(), QString::number(s.tasksDueToday));
    m_stats[3]->set(dashboard_format::rainCaption(l10n, s.rainLabel),
                    formatPrecipIn(s.rainRecentIn, m_units));
    m_stats[4]->set(l10n.dashboardRainNext48h(), formatPrecipIn(s.rainNext48hIn, m_units));
    if (s.tasksOverdue > 0) {
        m_stats[5]->set(l10n.dashboardOverdue(), QString::number(s.tasksOverdue), c.error);
        m_stats[5]->setVisible(true);
    } else {
        // The tile is cleared as well as hidden, so no old count stays in it after the last
        // overdue task is done.
        m_stats[5]->set(QString(), QString());
        m_stats[5]->setVisible(false);
    }
    // What the advice still lacks, and the way forward.
    QStringList missing;
    // Each missing input becomes a line of its own, joined by line breaks below.
    for (const DashboardSnapshot::MissingInput input : s.missingInputs)
        missing << (input == DashboardSnapshot::MissingInput::frostDates ? l10n.dashboardNoFrostDates()
                                                                         : l10n.dashboardNoWeatherYet());
    m_missingInput->setVisible(!missing.isEmpty());
    m_missingInput->setText(missing.join(u'\n'));
    // The wording for an empty week depends on the snapshot's missing inputs, so it has to follow
    // each new snapshot too.
    showThisWeekEmptyText();
    // The irrigation card shows the level with its advice; without a zone it shows here.
    const bool showDrought = s.droughtLevel && *s.droughtLevel != DroughtLevel::none && !s.hasIrrigationZones;
    m_droughtPill->setVisible(showDrought);
    if (showDrought)
        m_droughtPill->setLevel(*s.droughtLevel, false);
    // Two cases end as no error: no poll status at all, and a status that carries none.
    const auto error = m_pollStatus ? m_pollStatus->error : std::nullopt;
    if (error) {
        // The same poll error is worded in two ways: as unavailable weather when the reading on
        // show is already stale, and as an unavailable station while the reading is recent or has
        // no known time.
        m_pollText->setText(stale ? l10n.dashboardWeatherUnavailable(*error)
                                  : l10n.dashboardStationUnavailable(*error));
        m_pollLine->setVisible(true);
        m_retry->setVisible(refreshAvailable());
        m_staleHint->setVisible(false);
    } else {
        m_pollLine->setVisible(false);
        m_retry->setVisible(false);
        // The hint to refresh is for old data without a reported error, and it is left out where a
        // refresh is not possible.
        m_staleHint->setVisible(stale && refreshAvailable());
    }
}

// Switches the parts of the card by the state of the digest. A reload keeps the earlier digest on
// view beneath the progress bar, while a failure that is not being retried replaces it with the
// error text.
void DashboardScreen::showThisWeek(const AsyncValue<std::optional<ThisWeekDigest>>& value) {
    // No digest service: the card has nothing to show.
    if (value.hasValue() && !value.value() && !value.isLoading()) {
        // The loading test matters here: an empty value that is being computed again may still
        // turn into a digest, so the card then shows its progress instead of hiding.
        m_thisWeek->hide();
        return;
    }
    const auto& l10n = texts(this);
    m_thisWeekProgress->setVisible(value.isLoading());
    m_thisWeekError->setVisible(value.hasError() && !value.isLoading());
    if (value.hasError() && !value.isLoading())
        m_thisWeekError->setText(friendlyError(value.errorPtr()));
    // Loading with an earlier value counts as having a digest, even if the last attempt failed. A
    // finished failure does not, although an old value may still be there.
    const bool haveDigest = value.hasValue() && value.value() && !(value.hasError() && !value.isLoading());
    m_thisWeekSummary->setVisible(haveDigest);
    m_thisWeekEntries->setVisible(haveDigest);
    // Switched off first, because the early return below must not leave the text for an empty week
    // standing next to an error.
    m_thisWeekEmpty->setVisible(false);
    m_thisWeek->setVisible(true);
    if (!haveDigest)
        return;
    const ThisWeekDigest& digest = *value.value();
    m_thisWeekSummary->setText(l10n.dashboardThisWeekSummary(digest.count(ThisWeekEntry::Priority::critical),
                                                             digest.count(ThisWeekEntry::Priority::thisWeek),
                                                             digest.count(ThisWeekEntry::Priority::headsUp)));
    auto* layout = static_cast<QVBoxLayout*>(m_thisWeekEntries->layout());
    // takeAt hands the layout item to the caller, who must delete it; the row widget inside is
    // separate and is deleted once control is back in the event loop. Without this step each
    // update would add its rows below the old ones.
    while (auto* item = layout->takeAt(0)) {
        if (auto* w = item->widget())
            w->deleteLater();
        delete item;
    }
    const auto& c = activeColorScheme();
    // At most three rows, in the digest's own order: a digest of seven entries shows its first
    // three. The summary line takes its counts from the digest, not from these rows.
    for (std::size_t i = 0; i < digest.entries.size() && i < 3; ++i) {
        const auto& e = digest.entries[i];
        auto* row = new QWidget(m_thisWeekEntries);
        row->setObjectName(QStringLiteral("thisWeekEntry"));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(spacing::m);
        h->addWidget(Icons::label(digestIcon(e.iconName), 20, digestColor(e.priority), row), 0, Qt::AlignTop);
        auto* v = new QVBoxLayout;
        v->setSpacing(0);
        auto* title = typeLabel(e.title, TypeRole::titleSmall, c.onSurface, row);
        v->addWidget(title);
        // An entry without a detail gets no second label, so no blank line is left under its
        // title. A long detail is elided instead of widening the card.
        if (!e.detail.isEmpty()) {
            auto* detail = new ElidedLabel(e.detail, row);
            detail->setFont(typeFont(TypeRole::bodySmall));
            setLabelColor(detail, c.onSurfaceVariant);
            v->addWidget(detail);
        }
        h->addLayout(v, 1);
        layout->addWidget(row);
    }
    m_thisWeekEmpty->setVisible(digest.entries.empty());
}

// Sets the text only; whether it shows is up to showThisWeek. Digest and snapshot come
// independently, so showToday calls this for each redraw, and before the first snapshot the card
// keeps the wording set when it was built.
void DashboardScreen::showThisWeekEmptyText() {
    // Without the inputs reminders are made from, an empty week is not a quiet one.
    const bool lacking = m_snapshot && !m_snapshot->missingInputs.empty();
    m_thisWeekEmpty->setText(lacking ? texts(this).dashboardRemindersWaitForInputs()
                                     : texts(this).dashboardNothingPressing());
}

// The date is read on each call, so a screen left open into December offers the banner with the
// next snapshot, without a rebuild.
void DashboardScreen::showSeasonBanner() {
    const auto year = dashboard_format::seasonReviewYear(Clock::now().toLocalTime().date());
    const bool dismissed = m_container && m_container->read(seasonBannerDismissedProvider);
    // All three must hold: a year to offer, no dismissal, and a screen to open. Without a
    // container there is no dismissal to read, and it counts as not dismissed.
    const bool offered = year && !dismissed && HomeServices::instance().makeSeasonInReviewScreen;
    if (offered) {
        // The year is kept for openSeasonReview, so the review opens for the year in the title. On
        // 5 January 2025 both are 2024.
        m_seasonYear = *year;
        m_seasonTitle->setText(texts(this).dashboardSeasonInReview(QString::number(*year)));
    }
    m_season->setVisible(offered);
}

// Used by the Retry button on the Today card. The results come back through the provider
// subscriptions, so nothing is redrawn here.
void DashboardScreen::refresh() {
    if (m_container)
        runRefreshCycle(*m_container);
}

void DashboardScreen::openWeeklyDigest() {
    // Tested again here, because the This Week card and the banner decided on their clicks when
    // they were built.
    const auto& make = HomeServices::instance().makeWeeklyDigestScreen;
    if (!make)
        return;
    auto* page = new Page;
    // The page is passed to the factory as the parent for the digest, and the digest then becomes
    // its body.
    page->setBody(make(page));
    HomeScreen::pushFromShell(page);
}

void DashboardScreen::openTasks() {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!HomeTabPages::isMounted(HomeTab::tasks) || !m_container)
        return;
    // The Tasks tab is created for a profile, so while none is loaded, or there is none, the click
    // does nothing. The tab built here is a new one inside its own page.
    const auto profile = m_container->read(userProfileProvider).valueOrNull();
    if (!profile || !*profile)
        return;
    auto* page = new Page(t.homeTabTasks());
    page->setBody(HomeTabPages::create(HomeTab::tasks, **profile, page));
    HomeScreen::pushFromShell(page);
}

void DashboardScreen::openFinances() {
    // createPage may return null when there is no Finances page; nothing is pushed then.
    if (Page* page = HomeTabPages::createPage(ShellPage::finances))
        HomeScreen::pushFromShell(page);
}

void DashboardScreen::openSeasonReview() {
    const auto& make = HomeServices::instance().makeSeasonInReviewScreen;
    // A year of 0 counts as none offered. The factory's result is pushed as it is, whereas the
    // weekly digest is first set as the body of a new Page.
    if (!make || !m_seasonYear)
        return;
    HomeScreen::pushFromShell(make(m_seasonYear));
}

} // namespace vd
