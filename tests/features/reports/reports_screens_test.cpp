/*
 * Checks the finance ledger, a domain's breakeven screen and the reports hub, from the plain range
 * and order functions up to screens running on a seeded database. The fixture tests insert rows,
 * show a screen and wait for its state or texts before comparing, since screens read their data
 * after they are shown. The clock stands at 15 March 2026 in Berlin, which decides the current
 * year, the recent periods and the name of a saved copy. Exports go to a recording share sheet and
 * a temporary folder, where requests and files can be inspected.
 */
#include "data/helpers/crash_log.h"
#include "data/services/finance/finance_report_service.h"
#include "data/tables/finance_entries_table.h"
#include "features/home/home_tab_pages.h"
#include "features/reports/domain_breakeven_screen.h"
#include "features/reports/finance_report_screen.h"
#include "features/reports/reports_hub_screen.h"
#include "features/reports/reports_providers.h"
#include "l10n/app_localizations.h"
#include "l10n/localization_scope.h"
#include "platform/clock.h"
#include "platform/report_files.h"
#include "platform/standard_folders.h"
#include "shared/in_window_dialog.h"
#include "shared/providers/insights_scope.h"
#include "shared/report_frame.h"
#include "shared/windowed_list_model.h"

#include "support/captured_crash_log.h"
#include "support/fake_plugins.h"
#include "support/garden_rows.h"
#include "support/modal_driver.h"
#include "support/recorded_shares.h"
#include "support/screen_window_test.h"
#include "support/screenshot_looks.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <filesystem>

namespace vd {
namespace {

// Stands before kReportsNow because globals of one file are initialised in the order they are
// written, and that one is built from this zone.
const QTimeZone kBerlin("Europe/Berlin");
const QDateTime kReportsNow(QDate(2026, 3, 15), QTime(10, 0), kBerlin);

// Noon by default keeps an entry well inside its calendar day, away from midnight and from the
// clock changes, which come in the small hours.
QDateTime berlin(int y, int m, int d, int h = 12, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min), kBerlin);
}

TEST(LedgerRanges, PeriodsAreWholeCalendarDaysOfThePlace) {
    // The start is the first instant that counts and the end the first that no longer does, both
    // midnights in Berlin.
    struct Case {
        const char* name;
        LedgerPeriod period;
        QDateTime now;
        QDateTime start;
        QDateTime end;
    };
    // A period of N days starts N days before today and runs to the end of today. From 1 March
    // 2026, 30 days back is 30 January (1 day of March, 28 of February, 1 of January), and 90 days
    // back is 1 December. This month also ends with today, not with the month.
    const Case cases[] = {
        {"1 March, this month", LedgerPeriod::thisMonth, berlin(2026, 3, 1, 10), berlin(2026, 3, 1, 0),
         berlin(2026, 3, 2, 0)},
        {"1 March, 30 days", LedgerPeriod::last30Days, berlin(2026, 3, 1, 10), berlin(2026, 1, 30, 0),
         berlin(2026, 3, 2, 0)},
        {"1 March, 90 days", LedgerPeriod::last90Days, berlin(2026, 3, 1, 10), berlin(2025, 12, 1, 0),
         berlin(2026, 3, 2, 0)},
        // The clocks go back on 25 October: that day has 25 hours.
        {"the long day", LedgerPeriod::thisMonth, berlin(2026, 10, 25, 23, 30), berlin(2026, 10, 1, 0),
         berlin(2026, 10, 26, 0)},
        {"this year follows the shown year", LedgerPeriod::thisYear, berlin(2026, 10, 25, 23, 30),
         berlin(2024, 1, 1, 0), berlin(2025, 1, 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shown year differs from the year of now just for the this-year case: 2024 against a
        // clock in 2026. The range has to follow the argument there, while the other periods are
        // reckoned from now.
        const LedgerRange r =
            ledgerRangeFor(c.period, c.period == LedgerPeriod::thisYear ? 2024 : 2026, c.now, kBerlin);
        EXPECT_EQ(r.start, c.start);
        EXPECT_EQ(r.endExclusive, c.end);
    }
    // An end found by adding 24 hours to midnight would fall at 23:00 on this day, once the clocks
    // have gone back, and the entry of 23:30 would drop out of its own month.
    const LedgerRange longDay =
        ledgerRangeFor(LedgerPeriod::thisMonth, 2026, berlin(2026, 10, 25, 23, 30), kBerlin);
    const QDateTime lateEntry = berlin(2026, 10, 25, 23, 30);
    EXPECT_TRUE(lateEntry >= longDay.start && lateEntry < longDay.endExclusive);
    EXPECT_EQ(berlin(2026, 10, 25, 0).secsTo(longDay.endExclusive), 25 * 3600);
}

FinanceEntry ledgerEntry(const char* id, double amount, const char* currency) {
    // Fields not set below keep their default values, and the type is the same for all, so the
    // entries differ in id, amount and currency alone.
    FinanceEntry e{};
    e.id = QString::fromLatin1(id);
    e.amount = amount;
    e.currencyCode = QString::fromLatin1(currency);
    e.entryType = FinanceEntryType::expense;
    return e;
}

// Amounts are compared within a currency, not across: 1000 JPY is the largest number but stands
// behind 5 EUR. The entry that is not a number goes to the very end, behind the other currencies
// too, although it is in USD, the currency that leads.
TEST(LedgerOrder, LargestFirstTakesTheReportsCurrencyFirstThenEachOther) {
    const std::vector<FinanceEntry> entries{
        ledgerEntry("eur-90", 90, "EUR"),        ledgerEntry("usd-80", 80, "USD"),
        ledgerEntry("bad", std::nan(""), "USD"), ledgerEntry("usd-100", 100, "USD"),
        ledgerEntry("eur-5", 5, "EUR"),          ledgerEntry("jpy", 1000, "JPY")};
    const auto ids = [](const std::vector<FinanceEntry>& list) {
        QStringList out;
        for (const auto& e : list)
            out << e.id;
        return out;
    };
    EXPECT_EQ(ids(ledgerEntriesInOrder(entries, LedgerSort::amountDesc, QStringLiteral("USD"))),
              (QStringList{"usd-100", "usd-80", "eur-90", "eur-5", "jpy", "bad"}));
    // No entry here was given a date, so newest first has nothing to tell them apart by and must
    // hand back the order it was given.
    EXPECT_EQ(ids(ledgerEntriesInOrder(entries, LedgerSort::dateDesc, QStringLiteral("USD"))), ids(entries));
}

// Runs the screens on a fixed clock, a temporary folder and a share sheet that records what it is
// given. The two properties let a test narrow the scope to one place.
class ReportsScreensTest : public test::ScreenWindowTest {
protected:
    void SetUp() override {
        // The clock and the folders are replaced before the base sets up, so that nothing made
        // there picks up the real ones. The rows have to wait until after it, as they need its
        // database.
        Clock::setFixed(kReportsNow);
        StandardFolders::overrideTemporary(m_temp.path());
        StandardFolders::overrideRuntime(m_temp.path());
        ScreenWindowTest::SetUp();
        test::addGardenProfile(db());
        test::addProperty(db(), QStringLiteral("home"));
        test::addProperty(db(), QStringLiteral("farm"));
        // The registry and the test share this one object: the screen's shares arrive in it, and a
        // test can read them or tell it to fail.
        m_platform.registry.add<ShareSheet>(m_shares);
        // Every location: entries without a place count only there.
        m_platform.preferences->setBool(QString::fromLatin1(InsightsScopeNotifier::kAllKey), true);
    }
    void TearDown() override {
        // The base goes down first, while the folders and the clock are still the replaced ones;
        // both are process-wide and are given back for the tests that follow.
        ScreenWindowTest::TearDown();
        StandardFolders::clearOverrides();
        Clock::reset();
    }
    void addEntry(const QString& id, FinanceEntryType type, double amount, const QString& currency,
                  FinanceCategory category = FinanceCategory::feed, QDateTime at = {},
                  std::optional<QString> notes = std::nullopt) {
        // An invalid time stands for none given and becomes noon on 10 March 2026. The same
        // instant serves as the time of the entry, of its creation and of its last change.
        const QDateTime when = at.isValid() ? at : berlin(2026, 3, 10);
        db().financeEntries().insert(FinanceEntriesCompanion{.id = id,
                                                             .entryType = type,
                                                             .amount = amount,
                                                             .currencyCode = currency,
                                                             .occurredAt = when,
                                                             .category = category,
                                                             .notes = notes,
                                                             .createdAt = when,
                                                             .updatedAt = when});
    }
    // Events and data work can set each other off: a finished read posts an event, and handling it
    // may start another read. Six rounds let such chains run out, and the last pass handles what
    // the final drain posted. The number is fixed, so work of unknown length is better awaited by
    // its result with waitFor.
    void settle() {
        for (int i = 0; i < 6; ++i) {
            QCoreApplication::processEvents();
            test::drainData();
        }
        QCoreApplication::processEvents();
    }
    // Content alone does not mean that every part has its data, so the events and reads that
    // follow it are worked off before the screen is handed to the test.
    FinanceReportScreen* openLedger() {
        auto* screen = showRoot(new FinanceReportScreen(m_container.get()));
        EXPECT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("content"); }));
        settle();
        return screen;
    }
    // The log's rows read so far, once its window has come.
    QStringList logAmounts(FinanceReportScreen* screen) {
        QStringList out;
        auto* model = screen->entryLog()->model();
        // A windowed model fetches its rows after being asked, so reading at once could see the
        // old rows or none. Other models are read as they stand.
        if (auto* windowed = qobject_cast<WindowedListModel*>(model)) {
            EXPECT_TRUE(waitFor([&] { return !windowed->isBusy(); }));
        }
        // The text carries invisible marks that isolate its direction, U+2066 before and U+2069
        // after. They are taken out so that the expected amounts can be written plainly.
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, 0)
                       .data(Qt::UserRole + 2)
                       .toString()
                       .remove(QChar(0x2066))
                       .remove(QChar(0x2069));
        return out;
    }

    // Members are destroyed in reverse order, so the folder outlives the platform and the recorded
    // shares declared after it.
    QTemporaryDir m_temp;
    test::FakePlatform m_platform;
    std::shared_ptr<test::RecordedShares> m_shares = std::make_shared<test::RecordedShares>();
};

// The log reads a window at a time: scrolled to its end in either order it reaches every entry
// of the year once, in the order the whole year's list sorts to, down to its last row.
TEST_F(ReportsScreensTest, TheLedgersLogScrollsToItsLastEntryInEitherOrder) {
    // With a first window of 60 rows, 150 entries make the log read on before it can reach its
    // end.
    for (int i = 0; i < 150; ++i) {
        const QString code = i % 5 == 0    ? QStringLiteral("EUR")
                             : i % 11 == 0 ? QStringLiteral("JPY")
                                           : QStringLiteral("USD");
        // Ties in amount and in day, and one amount no money reads.
        const double amount = i == 7 ? 1e300 : double((i * 37) % 50) + (i % 3) * 0.25;
        // Padding to three digits makes the ids sort as text in the order of their numbers, e007
        // before e010. Days stop at 27, so each date exists in February as well. Number 8, for
        // example, is a sale of 46.5 USD (296 % 50 is 46, plus 2 times 0.25) on 9 March.
        addEntry(QStringLiteral("e%1").arg(i, 3, 10, QLatin1Char('0')),
                 i % 4 ? FinanceEntryType::expense : FinanceEntryType::sale, amount, code,
                 FinanceCategory::feed, berlin(2026, 1 + i % 3, 1 + i % 27));
    }
    // Lies outside the shown year: if it slipped into the log, the counts of 150 and the
    // comparison of ids below would show it.
    addEntry(QStringLiteral("last-year"), FinanceEntryType::sale, 50, QStringLiteral("USD"),
             FinanceCategory::eggSale, berlin(2025, 6, 1));
    auto* screen = openLedger();
    // Read straight from the service in one piece, past the screen and its windows, to give the
    // order that the scrolled log is measured against.
    const std::vector<FinanceEntry> year =
        FinanceReportService(db(), kBerlin).yearEntries(2026, std::nullopt);
    ASSERT_EQ(year.size(), 150u);
    QListView* log = screen->entryLog();
    // The waits below need isBusy and isAtEnd, which belong to the windowed model, so another kind
    // of model ends the test here.
    auto* model = qobject_cast<WindowedListModel*>(log->model());
    ASSERT_TRUE(model);
    // The log opens newest first. Taking largest first before it makes each pass a real change of
    // order, after which the log must start over from a single window.
    for (const LedgerSort sort : {LedgerSort::amountDesc, LedgerSort::dateDesc}) {
        SCOPED_TRACE(int(sort));
        screen->setSort(sort);
        ASSERT_TRUE(waitFor([&] { return !model->isBusy(); }));
        // The first page holds one window, and the list is a few rows tall, not every row's height.
        EXPECT_EQ(model->rowCount(), 60);
        EXPECT_LT(log->height(), 20 * 60);
        // Each try scrolls to the present maximum, which makes the log fetch its next window. The
        // new rows push the maximum further down, so one jump is not enough and the scroll is
        // repeated until the model reports its end with no read under way.
        ASSERT_TRUE(waitFor([&] {
            log->verticalScrollBar()->setValue(log->verticalScrollBar()->maximum());
            return model->isAtEnd() && !model->isBusy();
        }));
        QStringList shown, expected;
        for (int r = 0; r < model->rowCount(); ++r)
            shown << screen->logIdAt(r);
        // USD is the report's currency here, so this order puts the same currency first as the
        // screen does.
        for (const FinanceEntry& e : ledgerEntriesInOrder(year, sort, QStringLiteral("USD")))
            expected << e.id;
        EXPECT_EQ(shown, expected);
        const QStringList amounts = logAmounts(screen);
        ASSERT_EQ(amounts.size(), 150);
        // Largest first ends on the amount no money reads; newest first on the first of the year's
        // first day's entries by id.
        if (sort == LedgerSort::amountDesc) {
            // Number 7 is divisible by neither 5 nor 11, so it is in USD, the currency that leads.
            // It still falls behind the EUR and JPY entries, as an amount that cannot be read does
            // in the order test above.
            EXPECT_EQ(shown.last(), QStringLiteral("e007"));
            EXPECT_EQ(amounts.last(), QStringLiteral("—"));
        } else {
            // Numbers 0, 27, 54, 81, 108 and 135 all fall on 1 January. Newest first puts that day
            // at the end, and the lowest id last within it.
            EXPECT_EQ(shown.last(), QStringLiteral("e000"));
        }
    }
}

TEST_F(ReportsScreensTest, TheLedgerShowsTheYearAndFollowsItsEntries) {
    addEntry(QStringLiteral("feed"), FinanceEntryType::expense, 40, QStringLiteral("USD"),
             FinanceCategory::feed, berlin(2026, 2, 3), QStringLiteral("Layer pellets"));
    addEntry(QStringLiteral("eggs"), FinanceEntryType::sale, 100, QStringLiteral("USD"),
             FinanceCategory::eggSale, berlin(2026, 3, 1));
    addEntry(QStringLiteral("eggs-eur"), FinanceEntryType::sale, 50, QStringLiteral("EUR"),
             FinanceCategory::eggSale, berlin(2026, 3, 2));
    // KWD has three decimals and JPY none, and both amounts lie halfway between two steps. The log
    // is expected to round them away from zero: 1.0005 to 1.001, and 12.5 to 13 where rounding to
    // even would give 12.
    addEntry(QStringLiteral("kwd"), FinanceEntryType::expense, 1.0005, QStringLiteral("KWD"),
             FinanceCategory::seed, berlin(2026, 1, 5));
    addEntry(QStringLiteral("jpy"), FinanceEntryType::expense, 12.5, QStringLiteral("JPY"),
             FinanceCategory::seed, berlin(2026, 1, 6));
    addEntry(QStringLiteral("last-year"), FinanceEntryType::sale, 50, QStringLiteral("USD"),
             FinanceCategory::eggSale, berlin(2025, 6, 1));
    auto* screen = openLedger();
    const auto& t = AppLocalizations::ofOrTemplate();
    EXPECT_EQ(screen->shownYear(), 2026);
    // The year shown is the clock's own, and the stepper does not lead into the future.
    EXPECT_FALSE(screen->yearStepper()->nextButton()->isEnabled());
    const QStringList net = screen->texts(t.ledgerNetThisYear());
    // The first lines are read by position below, so a shorter list has to stop the test here.
    ASSERT_GE(net.size(), 3);
    // 100 USD of eggs less 40 USD of feed. The year before closed at 50 USD, so the change is (60
    // - 50) / 50, or 20%. Amounts in other currencies stay out of both figures and are listed as
    // not converted.
    EXPECT_EQ(net[0], QStringLiteral("60.00 USD"));
    EXPECT_EQ(net[1], QStringLiteral("+20% vs 2025"));
    EXPECT_TRUE(net.contains(QStringLiteral("+ 50.00 EUR, not converted"))) << net.join(u'|').toStdString();
    const QStringList highlights = screen->texts(t.ledgerHighlights());
    EXPECT_TRUE(highlights.contains(QStringLiteral("Egg sale")));
    EXPECT_TRUE(highlights.contains(QStringLiteral("100.00 USD")));

    // Newest first, each in its own currency and digits; largest first by the report's currency first.
    EXPECT_EQ(logAmounts(screen),
              (QStringList{"+50.00 EUR", "+100.00 USD", "-40.00 USD", "-13 JPY", "-1.001 KWD"}));
    // The 40 USD entry now stands above the 50 EUR one, since the currency is weighed before the
    // amount. No wait is needed here, because logAmounts waits for the model.
    screen->setSort(LedgerSort::amountDesc);
    EXPECT_EQ(logAmounts(screen),
              (QStringList{"+100.00 USD", "-40.00 USD", "+50.00 EUR", "-13 JPY", "-1.001 KWD"}));

    // A change of the ledger shows at once, without leaving.
    db().financeEntries().update(FinanceEntriesCompanion{.amount = 10.0}, QStringLiteral("\"id\" = ?"),
                                 {QStringLiteral("feed")});
    // The feed now costs 10, so the net is 100 - 10. Reading with value(0) gives an empty string
    // while the section has no texts, where an index would fail in the middle of a refresh.
    ASSERT_TRUE(waitFor(
        [&] { return screen->texts(t.ledgerNetThisYear()).value(0) == QStringLiteral("90.00 USD"); }));

    // An earlier year steps forward again; one without entries says so.
    screen->yearStepper()->previousButton()->click();
    // The state may still be the content of 2026 just after the click, so the year is awaited
    // along with it.
    ASSERT_TRUE(
        waitFor([&] { return screen->state() == QStringLiteral("content") && screen->shownYear() == 2025; }));
    settle();
    EXPECT_TRUE(screen->yearStepper()->nextButton()->isEnabled());
    // Nothing is logged in 2024, so 2025 has no earlier year to be compared with and says that it
    // is the first.
    EXPECT_TRUE(screen->texts(t.ledgerNetThisYear()).contains(t.ledgerFirstYear()));
    screen->setShownYear(2020);
    ASSERT_TRUE(waitFor([&] {
        return screen->texts(t.ledgerEntryLog()).contains(QStringLiteral("No entries logged in 2020."));
    }));
    // An empty year still shows a net, zero in the report's currency, while the breakdown by
    // category has nothing to divide and is hidden. The check reads the section's own hidden flag,
    // whether or not the window is on screen.
    EXPECT_EQ(screen->texts(t.ledgerNetThisYear()).value(0), QStringLiteral("0.00 USD"));
    EXPECT_TRUE(screen->section(t.ledgerByCategory())->isHidden());
}

TEST_F(ReportsScreensTest, TheLedgerHighlightsFollowThePeriodNotTheShownYear) {
    addEntry(QStringLiteral("old"), FinanceEntryType::sale, 70, QStringLiteral("USD"),
             FinanceCategory::honeySale, berlin(2025, 5, 1));
    addEntry(QStringLiteral("recent"), FinanceEntryType::expense, 30, QStringLiteral("USD"),
             FinanceCategory::feed, berlin(2026, 3, 1));
    auto* screen = openLedger();
    const auto& t = AppLocalizations::ofOrTemplate();
    screen->setShownYear(2025);
    // Thirty days back from 15 March 2026 reach 13 February. The feed of 1 March is inside and the
    // honey of May 2025 is not, although 2025 is the year on show.
    screen->setPeriod(LedgerPeriod::last30Days);
    ASSERT_TRUE(
        waitFor([&] { return screen->texts(t.ledgerHighlights()).contains(QStringLiteral("Feed")); }));
    // Checked after Feed has appeared, so that the answer comes from the refreshed section and not
    // from the one before the change.
    EXPECT_FALSE(screen->texts(t.ledgerHighlights()).contains(QStringLiteral("Honey sale")));
    screen->setPeriod(LedgerPeriod::thisYear);
    ASSERT_TRUE(
        waitFor([&] { return screen->texts(t.ledgerHighlights()).contains(QStringLiteral("Honey sale")); }));
    screen->setShownYear(2019);
    ASSERT_TRUE(
        waitFor([&] { return screen->texts(t.ledgerHighlights()).contains(t.ledgerNoEntriesInPeriod()); }));
}

// A desktop's share sheet leaves the choice to the program: the kit's dialog in the window asks,
// with the whole report name, and a copy is offered under the report's name and the day.
TEST_F(ReportsScreensTest, TheDesktopsChoiceIsAskedInTheWindowAndTheCopyNamedAfterTheReport) {
    // Records shares as the fixture's sheet does, but asks the program to put the choice to the
    // user, which brings up the dialog.
    struct ChoosingShares : test::RecordedShares {
        bool wantsChoice() const override { return true; }
    };
    auto shares = std::make_shared<ChoosingShares>();
    // Registered before the ledger opens, in place of the fixture's sheet, so the requests are
    // looked up in this object and not in m_shares.
    m_platform.registry.add<ShareSheet>(shares);
    addEntry(QStringLiteral("eggs"), FinanceEntryType::sale, 12, QStringLiteral("USD"),
             FinanceCategory::eggSale);
    auto* screen = openLedger();
    QString asked;
    bool inWindow = false;
    // Has to exist before the export starts, since it answers the dialog that comes up on the way.
    // What it sees is kept in the variables above, which outlive it, and compared once the export
    // is over.
    test::ModalDriver driver([&](QWidget* modal) {
        auto* dialog = qobject_cast<InWindowDialog*>(modal);
        inWindow = dialog && dialog->isInWindow();
        if (auto* title = modal->findChild<QLabel*>(QStringLiteral("dialogTitle")))
            asked = title->text();
        // Answers the dialog; the export cannot finish until a choice is made.
        modal->findChild<QPushButton*>(QStringLiteral("shareSaveCopy"))->click();
    });
    screen->pdfAction()->exportNow();
    // Waits for the driver as well as for the export, so that the checks below do not run on
    // values it never filled in.
    ASSERT_TRUE(waitFor([&] { return !screen->pdfAction()->isExporting() && driver.fired(); }, 20'000));
    settle();
    EXPECT_TRUE(inWindow) << "not a separate window";
    // The title wraps the report's name in invisible direction marks, which are removed before the
    // plain text is compared.
    EXPECT_EQ(asked.remove(QChar(0x2068)).remove(QChar(0x2069)).remove(QChar(0x200E)),
              QStringLiteral("Verdamira finance report 2026"));
    ASSERT_EQ(shares->requests.size(), 1u);
    EXPECT_EQ(shares->requests[0].choice, ShareChoice::saveCopy);
    // The day is worked out from the clock rather than written down, because the machine's zone
    // can move it: 09:00 UTC on 15 March is still 14 March in Honolulu.
    EXPECT_EQ(shares->requests[0].suggestedName, QStringLiteral("Verdamira finance report 2026 ") +
                                                     Clock::now().toLocalTime().date().toString(Qt::ISODate) +
                                                     QStringLiteral(".pdf"));
}

TEST_F(ReportsScreensTest, ExportSharesAnOwnerOnlyFileAndAFailedShareLeavesNone) {
    // Stands before the first export, so that the failure provoked further down is written where
    // the test can read it.
    test::CapturedCrashLog crashes;
    addEntry(QStringLiteral("eggs"), FinanceEntryType::sale, 12, QStringLiteral("USD"),
             FinanceCategory::eggSale);
    auto* screen = openLedger();
    ReportPdfAction* pdf = screen->pdfAction();
    ASSERT_TRUE(pdf->isVisibleTo(screen));
    pdf->exportNow();
    // The export has only begun when the call returns. Checking this first shows that the wait
    // below really sees it end.
    EXPECT_TRUE(pdf->isExporting());
    ASSERT_TRUE(waitFor([&] { return !pdf->isExporting(); }, 20'000));
    ASSERT_EQ(m_shares->requests.size(), 1u);
    // A copy, because the next export adds to the list and could move its elements, while this
    // path is compared again afterwards.
    const ShareRequest shared = m_shares->requests[0];
    ASSERT_EQ(shared.filePaths.size(), 1);
    const QFileInfo file(shared.filePaths[0]);
    EXPECT_EQ(shared.mimeType, QStringLiteral("application/pdf"));
    EXPECT_EQ(shared.subject, QStringLiteral("Verdamira finance report 2026"));
    EXPECT_TRUE(file.fileName().startsWith(QStringLiteral("verdamira-finance-2026-")));
    EXPECT_TRUE(file.exists());
    // Qt reports the current user's rights beside the owner's, and they depend on who runs the
    // test, so they are masked out. What remains must be the owner's reading and writing, with
    // nothing for the group or others.
    EXPECT_EQ(file.permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(m_shares->contents[0].startsWith("%PDF"));

    // A second a moment later is a second file.
    Clock::setFixed(kReportsNow.addSecs(1));
    pdf->exportNow();
    ASSERT_TRUE(waitFor([&] { return !pdf->isExporting(); }, 20'000));
    ASSERT_EQ(m_shares->requests.size(), 2u);
    // One second on the clock is enough for a new path, so the second export does not write over a
    // file that may still be in use by the first share.
    EXPECT_NE(m_shares->requests[1].filePaths[0], shared.filePaths[0]);

    m_shares->fail = true;
    pdf->exportNow();
    ASSERT_TRUE(waitFor([&] { return !pdf->isExporting(); }, 20'000));
    // The two files left are those of the two exports that went through.
    EXPECT_EQ(QDir(ReportFiles::folder()).entryList(QDir::Files).size(), 2) << "the failed one is gone";
    EXPECT_TRUE(snackText().startsWith(QStringLiteral("The PDF could not be shared:")))
        << snackText().toStdString();
    // The failure is told twice: briefly to the user in the snack, and in the crash log under the
    // name of the task.
    EXPECT_TRUE(crashes.text().contains(QStringLiteral("Report export")));
    // The button is back after the failure, so the export can be tried again.
    EXPECT_TRUE(pdf->button()->isVisibleTo(pdf));

    // A copy saved to a full disk or into a folder that takes no file says so, naming the folder.
    m_shares->fail = false;
    const QString usb = QStringLiteral("/media/usb/Finance report 2026.pdf");
    // Each cause is paired with the words expected for it. They name the folder, /media/usb,
    // without the file's name. The path need not exist, because the error is made by hand.
    const std::pair<std::errc, QString> causes[] = {
        {std::errc::no_space_on_device,
         QStringLiteral("the disk is full (there is no room for the file in /media/usb)")},
        {std::errc::permission_denied, QStringLiteral("the folder /media/usb cannot be written to")},
    };
    for (const auto& [code, reason] : causes) {
        // Thrown by the share in place of its plain failure. It carries a path and an error code
        // as a real file system error would, and the message is expected to be drawn from those
        // two.
        m_shares->failWith = std::make_exception_ptr(
            std::filesystem::filesystem_error("cannot write", usb.toStdString(), std::make_error_code(code)));
        pdf->exportNow();
        ASSERT_TRUE(waitFor([&] { return !pdf->isExporting(); }, 20'000));
        EXPECT_EQ(snackText(), QStringLiteral("The PDF could not be shared: ") + reason);
    }
}

TEST_F(ReportsScreensTest, ADomainsBreakevenShowsItsNetSoFarInWholeUnits) {
    // Differs from addEntry by the domain tag, which is what brings an entry into the poultry
    // figures. The category is feed even for sales, so it is the type that decides whether an
    // amount adds or subtracts.
    const auto tagged = [&](const char* id, FinanceEntryType type, double amount, const QDateTime& at,
                            const char* currency = "USD") {
        db().financeEntries().insert(FinanceEntriesCompanion{.id = QString::fromLatin1(id),
                                                             .entryType = type,
                                                             .amount = amount,
                                                             .currencyCode = QString::fromLatin1(currency),
                                                             .occurredAt = at,
                                                             .category = FinanceCategory::feed,
                                                             .domainTag = FinanceDomain::poultry,
                                                             .createdAt = at,
                                                             .updatedAt = at});
    };
    // The entries span two calendar years, and the net so far takes them together: 100 + 0.35 -
    // 40.4 is 59.95, shown as 60. Cutting off the decimals would give 59.
    tagged("feed", FinanceEntryType::expense, 40.4, berlin(2025, 11, 3));
    tagged("eggs", FinanceEntryType::sale, 100, berlin(2026, 1, 5));
    tagged("eggs-2", FinanceEntryType::sale, 0.35, berlin(2026, 1, 5));
    tagged("eur", FinanceEntryType::sale, 50, berlin(2026, 2, 5), "EUR");
    auto* screen = openLedger();
    const auto& t = AppLocalizations::ofOrTemplate();
    // The highlights' domain row opens the domain's screen.
    QPushButton* row = nullptr;
    // The row appears once the highlights have been read. The condition stores what it finds, so
    // the pointer is set when the wait succeeds.
    ASSERT_TRUE(
        waitFor([&] { return (row = screen->findChild<QPushButton*>(QStringLiteral("ledgerDomainRow"))); }));
    row->click();
    settle();
    auto* poultry = qobject_cast<DomainBreakevenScreen*>(topPage());
    ASSERT_TRUE(poultry);
    EXPECT_EQ(poultry->title(), QStringLiteral("Poultry breakeven"));
    ASSERT_TRUE(waitFor([&] { return poultry->state() == QStringLiteral("content"); }));
    // The EUR sale is left out of the net and gets a line of its own, as in the ledger.
    EXPECT_EQ(poultry->texts(),
              (QStringList{QStringLiteral("60 USD net so far — no investment logged to measure it against"),
                           QStringLiteral("+ 50.00 EUR, not converted"),
                           t.breakevenNeverLogged(QStringLiteral("Poultry"))}));
    // A point per entry: two sales of one day are two steps.
    EXPECT_EQ(poultry->chartPoints(), 3);

    // No entry is tagged for goats, so the poultry entries must leave this screen empty: no net,
    // no points, and texts that say so.
    auto* goats = showRoot(new DomainBreakevenScreen(FinanceDomain::goat, m_container.get()));
    ASSERT_TRUE(waitFor([&] { return goats->state() == QStringLiteral("content"); }));
    EXPECT_EQ(goats->texts(),
              (QStringList{t.breakevenNoEntries(), t.breakevenNeverLogged(QStringLiteral("Goats"))}));
    EXPECT_EQ(goats->chartPoints(), 0);
}

// Adds mounted pages to the fixture, because a group of the hub needs both a page to open and, for
// some groups, data in the scope.
class ReportsHubTest : public ReportsScreensTest {
protected:
    void SetUp() override {
        ReportsScreensTest::SetUp();
        // Every report of the hub as a page, so each group can show.
        for (ShellPage page :
             {ShellPage::cropIntelligenceReport, ShellPage::varroaReport, ShellPage::honeyYieldReport,
              ShellPage::apiaryReport, ShellPage::eggProductionReport, ShellPage::livestockProductionReport,
              ShellPage::financeReport, ShellPage::seasonInReview})
            HomeTabPages::mountPage(page, [] { return new Page(QStringLiteral("A report")); });
    }
    // Works off pending events and reads before looking. Called from inside waitFor, it also
    // drives the refresh forward with each try.
    QStringList groupsOf(ReportsHubScreen* hub) {
        settle();
        return hub->shownGroups();
    }
    // A member, so that it is in place before SetUp mounts the first page and lasts until the test
    // is over.
    HomeTabPages::ScopedForTesting m_pages;
};

TEST_F(ReportsHubTest, GroupsFollowWhatTheScopeHolds) {
    auto* hub = showRoot(new ReportsHubScreen(m_container.get()));
    ASSERT_TRUE(waitFor([&] { return hub->state() == QStringLiteral("content"); }));
    // With no bird or hive in the database, the groups that do not depend on such rows are left.
    EXPECT_EQ(groupsOf(hub), (QStringList{"Finance", "Overview"}));

    // A first bird while the hub is open; its flock has no place, so it counts everywhere.
    test::addFlock(db(), QStringLiteral("loose"), QStringLiteral("Loose"), std::nullopt);
    test::addBird(db(), QStringLiteral("hen"), QStringLiteral("loose"));
    ASSERT_TRUE(waitFor([&] { return groupsOf(hub).contains(QStringLiteral("Flock")); }));
    test::addHive(db(), QStringLiteral("hive"), QStringLiteral("Hive"), QStringLiteral("farm"));
    ASSERT_TRUE(waitFor([&] { return groupsOf(hub).contains(QStringLiteral("Beekeeping")); }));
    // The groups keep the hub's own order, not that of arrival: the bird came first, yet
    // Beekeeping stands above Flock.
    EXPECT_EQ(groupsOf(hub), (QStringList{"Beekeeping", "Flock", "Finance", "Overview"}));

    // Another place's hive is not this place's.
    m_container->notifier(insightsScopeProvider).setSingle(QStringLiteral("home"));
    ASSERT_TRUE(waitFor([&] { return !groupsOf(hub).contains(QStringLiteral("Beekeeping")); }));
    // The flock has no place, so it still counts when the scope narrows to home, while the hive
    // belongs to the farm.
    EXPECT_EQ(groupsOf(hub), (QStringList{"Flock", "Finance", "Overview"}));

    // A row opens its report.
    hub->row(QStringLiteral("reportRow_financeReport"))->click();
    settle();
    EXPECT_EQ(topPage()->title(), QStringLiteral("A report"));
}

TEST_F(ReportsHubTest, AFailingReadShowsFinanceAndOverview) {
    // Renaming the table makes a read of the birds fail. The hub must still arrive at content,
    // with the groups that need no such read.
    db().execute(QStringLiteral("ALTER TABLE birds RENAME TO birds_elsewhere"));
    auto* hub = showRoot(new ReportsHubScreen(m_container.get()));
    ASSERT_TRUE(waitFor([&] { return hub->state() == QStringLiteral("content"); }));
    EXPECT_EQ(groupsOf(hub), (QStringList{"Finance", "Overview"}));
}

// The hub and the ledger in each look under VD_SCREENSHOTS (skipped without it).
TEST_F(ReportsScreensTest, Screenshots) {
    const QString folder = test::screenshotFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "VD_SCREENSHOTS is not set";
    // Together with the fourteen log entries below, the USD net of 2026 comes to -105 against 900
    // the year before, so the pictures show a loss. The EUR entry brings in the line for amounts
    // not converted.
    addEntry(QStringLiteral("a"), FinanceEntryType::expense, 1234.5, QStringLiteral("USD"),
             FinanceCategory::feed, berlin(2026, 1, 12), QStringLiteral("Winter feed"));
    addEntry(QStringLiteral("b"), FinanceEntryType::expense, 50, QStringLiteral("EUR"),
             FinanceCategory::equipment, berlin(2026, 2, 2));
    addEntry(QStringLiteral("c"), FinanceEntryType::sale, 812.5, QStringLiteral("USD"),
             FinanceCategory::eggSale, berlin(2026, 3, 3));
    addEntry(QStringLiteral("d"), FinanceEntryType::sale, 310, QStringLiteral("USD"),
             FinanceCategory::honeySale, berlin(2026, 2, 20));
    addEntry(QStringLiteral("e"), FinanceEntryType::sale, 900, QStringLiteral("USD"),
             FinanceCategory::honeySale, berlin(2025, 8, 20));
    // Enough entries that the log scrolls within its few rows' height.
    for (int i = 0; i < 14; ++i)
        addEntry(QStringLiteral("log-%1").arg(i), i % 2 ? FinanceEntryType::sale : FinanceEntryType::expense,
                 12.5 + i, QStringLiteral("USD"), i % 2 ? FinanceCategory::eggSale : FinanceCategory::feed,
                 berlin(2026, 1 + i % 3, 1 + i),
                 i % 3 ? std::optional(QStringLiteral("Market day")) : std::nullopt);
    // Tagged in SQL because addEntry takes no domain. The three rows give the breakeven screen a
    // poultry net of 812.5 + 900 - 1234.5, or 478 USD.
    db().execute(
        QStringLiteral("UPDATE finance_entries SET domain_tag = 'poultry' WHERE id IN ('a', 'c', 'e')"));
    test::addFlock(db(), QStringLiteral("loose"), QStringLiteral("Loose"), std::nullopt);
    test::addBird(db(), QStringLiteral("hen"), QStringLiteral("loose"));
    // This test runs on the plain fixture, which mounts no pages, so it mounts the two it wants to
    // see in the hub.
    HomeTabPages::ScopedForTesting pages;
    HomeTabPages::mountPage(ShellPage::financeReport, [] { return new Page; });
    HomeTabPages::mountPage(ShellPage::eggProductionReport, [] { return new Page; });
    for (const char* language : {"en", "ar"}) {
        // Texts, number formats and layout direction are set separately, and all three before the
        // screens are built, so that each screen is made anew in the language it is pictured in.
        LocalizationScope::install(QString::fromLatin1(language));
        QLocale::setDefault(QLocale(QString::fromLatin1(language)));
        m_window.setLayoutDirection(QLatin1String(language) == QLatin1String("ar") ? Qt::RightToLeft
                                                                                   : Qt::LeftToRight);
        // The helper is given settle so that it can let a screen come to rest before taking its
        // picture.
        test::ScreenshotLooks looks{folder, &m_window, m_navigator, [this] { settle(); },
                                    QString::fromLatin1(language)};
        auto* hub = showRoot(new ReportsHubScreen(m_container.get()));
        ASSERT_TRUE(waitFor([&] { return hub->state() == QStringLiteral("content"); }));
        looks.shoot(&m_window, QStringLiteral("reports-hub"));
        auto* ledger = openLedger();
        looks.shoot(&m_window, QStringLiteral("finance-ledger"));
        // The whole column, past the window's foot.
        if (auto* scroll = ledger->findChild<QScrollArea*>())
            scroll->widget()->grab().save(
                QDir(folder).filePath(QStringLiteral("finance-ledger-column-%1.png").arg(language)));
        auto* breakeven = showRoot(new DomainBreakevenScreen(FinanceDomain::poultry, m_container.get()));
        ASSERT_TRUE(waitFor([&] { return breakeven->state() == QStringLiteral("content"); }));
        looks.shoot(&m_window, QStringLiteral("domain-breakeven"));
    }
    // The language and the default locale are process-wide, so both go back to English for the
    // tests that run afterwards.
    LocalizationScope::install(QStringLiteral("en"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_window.setLayoutDirection(Qt::LeftToRight);
}

} // namespace
} // namespace vd
