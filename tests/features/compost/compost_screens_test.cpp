#include "data/services/compost/compost_service.h"
#include "data/tables/compost_bins_table.h"
#include "features/compost/compost_detail_screen.h"
#include "features/compost/compost_list_screen.h"
#include "features/compost/compost_temperature_dialog.h"
#include "features/compost/new_compost_bin_dialog.h"
#include "l10n/localization_scope.h"
#include "platform/clock.h"
#include "shared/in_window_dialog.h"
#include "shared/outlined_field.h"

#include "support/garden_rows.h"
#include "support/modal_driver.h"
#include "support/screen_window_test.h"
#include "support/screenshot_looks.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vd {
namespace {

using namespace vd::test;

const QDateTime kCompostNow(QDate(2026, 4, 20), QTime(9, 0), QTimeZone("Europe/Berlin"));

class CompostScreensTest : public test::ScreenWindowTest {
protected:
    void SetUp() override {
        Clock::setFixed(kCompostNow);
        ScreenWindowTest::SetUp();
        test::addGardenProfile(db());
        test::addProperty(db(), QStringLiteral("home"));
    }
    void TearDown() override {
        ScreenWindowTest::TearDown();
        Clock::reset();
    }
    void settle() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            drainData();
        }
        QCoreApplication::processEvents();
    }
    QString addBin(const QString& name, CompostMethod method, int startedDaysAgo,
                   CompostStatus status = CompostStatus::active) {
        const QString id =
            CompostService(db()).addBin({name, method, kCompostNow.addDays(-startedDaysAgo), {}});
        if (status != CompostStatus::active)
            db().execute(QStringLiteral("UPDATE compost_bins SET status = ? WHERE id = ?"),
                         {enumName(status), id});
        return id;
    }
    static QString subtitleOf(QPushButton* tile) {
        return tile->findChild<QLabel*>(QStringLiteral("tileSubtitle"))->text();
    }
    static QString metric(QWidget* screen, const char* name) {
        auto* label = screen->findChild<QLabel*>(QString::fromLatin1(name) + QStringLiteral("Value"));
        return label ? label->text() : QString();
    }
    static QStringList chips(QWidget* screen) {
        QStringList out;
        for (auto* b : screen->findChildren<QPushButton*>())
            if (b->objectName().startsWith(QStringLiteral("quickLog")) && b->isVisibleTo(screen))
                out << b->text();
        return out;
    }
    CompostDetailScreen* openDetail(const QString& id) {
        auto* screen = showRoot(new CompostDetailScreen(id, m_container.get()));
        EXPECT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("bin"); }));
        settle();
        return screen;
    }
};

// The empty list's hint has the height its lines need, wide and narrow.
TEST_F(CompostScreensTest, TheEmptyHintIsNotCut) {
    auto* list = showRoot(new CompostListScreen(m_container.get()));
    ASSERT_TRUE(waitFor([&] { return list->state() == QStringLiteral("empty"); }));
    for (const int width : {1280, 700, 420}) {
        m_window.resize(width, 700);
        m_navigator->resize(width, 700);
        settle();
        auto* hint = list->findChild<QLabel*>(QStringLiteral("compostEmptyHint"));
        ASSERT_TRUE(hint && hint->isVisible()) << width;
        EXPECT_GE(hint->height(), hint->heightForWidth(hint->width())) << width;
        EXPECT_LE(hint->width(), 420) << width;
    }
}

// Empty, then a first bin with the defaults; then the order of statuses and the day counts.
TEST_F(CompostScreensTest, TheListShowsBinsInStatusOrderWithTheirDays) {
    auto* list = showRoot(new CompostListScreen(m_container.get()));
    ASSERT_TRUE(waitFor([&] { return list->state() == QStringLiteral("empty"); }));

    NewCompostBinDialog* dialog = list->openNewBin();
    ASSERT_TRUE(dialog);
    dialog->nameField()->edit()->setText(QStringLiteral("   "));
    dialog->tryAccept();
    EXPECT_TRUE(dialog->isVisible()) << "a blank name keeps the dialog";
    dialog->nameField()->edit()->setText(QStringLiteral("  Backyard pile "));
    dialog->setStartDate(QDate(2030, 1, 1)); // later than today: held at today
    EXPECT_EQ(dialog->startDate(), kCompostNow.date());
    dialog->tryAccept();
    dialog->tryAccept(); // a second press while the first saves
    ASSERT_TRUE(waitFor([&] { return list->state() == QStringLiteral("list"); }));
    ASSERT_EQ(list->tiles().size(), 1u);
    EXPECT_EQ(subtitleOf(list->tiles()[0]), QStringLiteral("Standard pile · Active\nStarted 0 days ago"));
    const auto stored = db().compostBins().select();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].name, QStringLiteral("Backyard pile"));
    EXPECT_EQ(stored[0].startedAt.toTimeZone(QTimeZone("Europe/Berlin")).time(), QTime(12, 0));

    addBin(QStringLiteral("Old"), CompostMethod::coldPile, 500, CompostStatus::archived);
    addBin(QStringLiteral("Curing"), CompostMethod::hotPile, 800, CompostStatus::curing);
    addBin(QStringLiteral("Done"), CompostMethod::tumbler, 900, CompostStatus::finished);
    addBin(QStringLiteral("Yesterday"), CompostMethod::tumbler, 1);
    ASSERT_TRUE(waitFor([&] { return list->tiles().size() == 5u; }));
    QStringList order;
    for (auto* tile : list->tiles())
        order << tile->findChild<QLabel*>(QStringLiteral("tileTitle"))->text();
    EXPECT_EQ(order, (QStringList{"Yesterday", "Backyard pile", "Old", "Curing", "Done"}));
    EXPECT_TRUE(subtitleOf(list->tiles()[0]).endsWith(QStringLiteral("Started 1 day ago")));
}

// A failed insert keeps the dialog with what was typed and says why.
TEST_F(CompostScreensTest, AFailedNewBinKeepsTheDialogAndSaysWhy) {
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON compost_bins BEGIN "
                                "SELECT RAISE(ABORT, 'the disk said no'); END"));
    auto* list = showRoot(new CompostListScreen(m_container.get()));
    NewCompostBinDialog* dialog = list->openNewBin();
    dialog->nameField()->edit()->setText(QStringLiteral("Kept name"));
    dialog->tryAccept();
    auto* error = dialog->findChild<QLabel*>(QStringLiteral("binError"));
    ASSERT_TRUE(waitFor([&] { return error->isVisibleTo(dialog); }));
    EXPECT_TRUE(error->text().startsWith(QStringLiteral("Could not save"))) << error->text().toStdString();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->nameField()->edit()->text(), QStringLiteral("Kept name"));
    EXPECT_TRUE(db().compostBins().select().empty());
}

// Freshness, the quick logs a status keeps, and a turn shown as "today".
TEST_F(CompostScreensTest, TheDetailFollowsTheBinsStatusAndWork) {
    const QString id = addBin(QStringLiteral("Pile"), CompostMethod::standardPile, 20);
    auto* screen = openDetail(id);
    EXPECT_EQ(metric(screen, "metricTurned"), QStringLiteral("—"));
    EXPECT_EQ(metric(screen, "metricWatered"), QStringLiteral("—"));
    EXPECT_FALSE(screen->findChild<QWidget*>(QStringLiteral("metricTemperature")));
    EXPECT_EQ(chips(screen), (QStringList{"Turned", "Watered", "Added browns", "Added greens"}));

    screen->logWork(CompostQuickLog::turned);
    ASSERT_TRUE(waitFor([&] { return metric(screen, "metricTurned") == QStringLiteral("today"); }));

    screen->choose(CompostMenuChoice::markFinished);
    ASSERT_TRUE(waitFor([&] { return screen->menuChoices().size() == 2u; }))
        << enumName(db().compostBins().select().front().status).toStdString();
    EXPECT_TRUE(chips(screen).isEmpty());
    EXPECT_EQ(screen->menuChoices(),
              (std::vector<CompostMenuChoice>{CompostMenuChoice::archive, CompostMenuChoice::remove}));
    settle();
    const auto labels = screen->findChildren<QLabel*>(QStringLiteral("compostEventLabel"));
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_EQ(labels.first()->text(), QStringLiteral("Finished"));
}

// A hot pile's reading in the profile's units; a reading that is no temperature keeps the dialog.
TEST_F(CompostScreensTest, ATemperatureIsCheckedAtItsFieldAndShownInTheProfilesUnits) {
    db().execute(QStringLiteral("UPDATE user_profile SET units = 'metric'"));
    const QString id = addBin(QStringLiteral("Hot"), CompostMethod::hotPile, 5);
    auto* screen = openDetail(id);
    EXPECT_EQ(chips(screen).last(), QStringLiteral("Temp check"));
    screen->logWork(CompostQuickLog::temperatureCheck);
    CompostTemperatureDialog* dialog = nullptr;
    ASSERT_TRUE(waitFor(
        [&] { return (dialog = qobject_cast<CompostTemperatureDialog*>(activeModal())) != nullptr; }));
    for (const char* bad : {"abc", "nan", "inf", "1e400", "500"}) {
        dialog->field()->edit()->setText(QString::fromLatin1(bad));
        dialog->tryAccept();
        EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("temperatureError"))->isVisibleTo(dialog))
            << bad;
        EXPECT_FALSE(dialog->tempF()) << bad;
    }
    dialog->field()->edit()->setText(QStringLiteral("60"));
    dialog->tryAccept();
    ASSERT_TRUE(waitFor([&] { return !CompostService(db()).events(id).empty(); }));
    EXPECT_DOUBLE_EQ(*CompostService(db()).events(id).front().tempF, 140.0);
    ASSERT_TRUE(waitFor([&] { return metric(screen, "metricTemperature") == QStringLiteral("60°C"); }))
        << metric(screen, "metricTemperature").toStdString();
}

// Delete asks first: Cancel keeps everything; Delete removes the bin and goes back.
TEST_F(CompostScreensTest, DeletingAsksFirstAndThenGoesBack) {
    const QString id = addBin(QStringLiteral("Pile"), CompostMethod::tumbler, 3);
    auto* list = showRoot(new CompostListScreen(m_container.get()));
    ASSERT_TRUE(waitFor([&] { return list->state() == QStringLiteral("list"); }));
    list->openBin(id);
    auto* screen = qobject_cast<CompostDetailScreen*>(topPage());
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([&] { return screen->state() == QStringLiteral("bin"); }));
    for (const char* answer : {"confirmCancel", "confirmAccept"}) {
        test::ModalDriver driver([answer](QWidget* modal) {
            modal->findChild<QPushButton*>(QString::fromLatin1(answer))->click();
        });
        screen->choose(CompostMenuChoice::remove);
        ASSERT_TRUE(waitFor([&] { return driver.fired(); }));
        settle();
    }
    ASSERT_TRUE(waitFor([&] { return topPage() == list; }));
    EXPECT_TRUE(db().compostBins().select().empty());
}

TEST_F(CompostScreensTest, Screenshots) {
    const QString folder = test::screenshotFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "VD_SCREENSHOTS is not set";
    const QString hot = addBin(QStringLiteral("Back corner hot pile"), CompostMethod::hotPile, 30);
    CompostService(db()).log(hot, CompostQuickLog::turned);
    CompostService(db()).log(hot, CompostQuickLog::temperatureCheck, 142);
    addBin(QStringLiteral("Worm bin"), CompostMethod::vermicompost, 200);
    addBin(QStringLiteral("Leaf mould"), CompostMethod::coldPile, 400, CompostStatus::curing);
    for (const char* language : {"en", "ar"}) {
        LocalizationScope::install(QString::fromLatin1(language));
        m_window.setLayoutDirection(QLatin1String(language) == QLatin1String("ar") ? Qt::RightToLeft
                                                                                   : Qt::LeftToRight);
        auto* list = showRoot(new CompostListScreen(m_container.get()));
        ASSERT_TRUE(waitFor([&] { return list->state() == QStringLiteral("list"); }));
        test::ScreenshotLooks looks{folder, &m_window, m_navigator, [this] { settle(); },
                                    QString::fromLatin1(language)};
        looks.shoot(&m_window, QStringLiteral("compost-list"));
        auto* detail = openDetail(hot);
        looks.shoot(&m_window, QStringLiteral("compost-detail"));
        (void)detail;
    }
    LocalizationScope::install(QStringLiteral("en"));
    m_window.setLayoutDirection(Qt::LeftToRight);
}

} // namespace
} // namespace vd
