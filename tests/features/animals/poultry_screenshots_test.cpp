// Pictures of the poultry forms for a person to look at: set VD_SCREENSHOTS to a folder and run
// this suite; without it the tests are skipped.
#include "features/animals/add_bird_screen.h"
#include "features/animals/bird_detail_screen.h"
#include "features/animals/edit_bird_screen.h"
#include "features/animals/egg_log_form.h"
#include "features/animals/egg_productivity_chart.h"
#include "features/animals/flock_screen.h"
#include "features/animals/log_bird_event_screen.h"
#include "features/animals/log_flock_event_screen.h"
#include "features/animals/poultry_history_screens.h"

#include "data/tables/flock_events_table.h"
#include "data/tables/treatment_types_table.h"
#include "data/tables/treatments_table.h"
#include "l10n/localization_scope.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/poultry_rows.h"
#include "support/screen_window_test.h"
#include "support/screenshot_looks.h"
#include "support/treatment_rows.h"

#include <QComboBox>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace vd {
namespace {

using namespace vd::test;

class PoultryScreenshots : public ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        folder = screenshotFolder();
        if (folder.isEmpty())
            GTEST_SKIP() << "set VD_SCREENSHOTS to a folder to take the pictures";
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
        addFlock(db(), QStringLiteral("f1"), QStringLiteral("Layers"), QStringLiteral("home"));
        addHen(
            db(),
            {.id = "hen", .flockId = "f1", .acquired = QDate(2025, 1, 1), .name = QStringLiteral("Hazel")});
        addHen(db(),
               {.id = "duck", .flockId = "f1", .acquired = QDate(2025, 1, 1), .kind = PoultryKind::duck});
        db().treatmentTypes().insert(TreatmentTypesCompanion{.id = QStringLiteral("mareks"),
                                                             .name = QStringLiteral("Marek's"),
                                                             .targetKind = TreatmentTargetKind::flock});
    }
    void shoot(const char* name, const std::function<Page*(QWidget*)>& make) {
        for (const ScreenshotLook& look : kScreenshotLooks) {
            LocalizationScope::install(QString::fromLatin1(look.language));
            QWidget window;
            window.setLayoutDirection(QString::fromLatin1(look.language) == "ar" ? Qt::RightToLeft
                                                                                 : Qt::LeftToRight);
            window.resize(look.width, 800);
            auto* layout = new QVBoxLayout(&window);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(make(&window));
            window.show();
            QTest::qWait(600);
            ASSERT_TRUE(window.grab().save(QDir(folder).filePath(QString::fromLatin1(name) + "-" +
                                                                 QString::fromLatin1(look.suffix) + ".png")));
        }
        LocalizationScope::install(QStringLiteral("en"));
    }
    ScopedClock clock{QDateTime(QDate(2026, 5, 20), QTime(10, 0))};
    QString folder;
};

TEST_F(PoultryScreenshots, TheFourForms) {
    auto* c = m_container.get();
    shoot("add-bird", [c](QWidget* p) { return new AddBirdScreen(QStringLiteral("f1"), c, p); });
    shoot("add-bird-batch", [c](QWidget* p) {
        auto* page = new AddBirdScreen(QStringLiteral("f1"), c, p);
        page->findChild<QLineEdit*>(QStringLiteral("birdQuantity"))->setText(QStringLiteral("12"));
        return page;
    });
    shoot("bird-event", [c](QWidget* p) {
        auto* page = new LogBirdEventScreen(QStringLiteral("hen"), PoultryKind::chicken, BirdSex::hen,
                                            std::nullopt, c, p);
        page->setEnd(QDate(2026, 5, 20));
        return page;
    });
    shoot("flock-event", [c](QWidget* p) {
        auto* page = new LogFlockEventScreen(QStringLiteral("f1"), std::nullopt, c, p);
        page->findChild<QComboBox*>(QStringLiteral("flockEventType"))
            ->setCurrentIndex(static_cast<int>(FlockEventType::vaccinated));
        return page;
    });
    shoot("egg-log", [c](QWidget* p) { return new EggLogForm(QStringLiteral("f1"), std::nullopt, c, p); });
    // The same form while a flock wormer's egg withdrawal runs.
    test::addGivenTreatment(
        db(), {.typeId = QStringLiteral("wormer"),
               .name = QStringLiteral("Flock wormer"),
               .kind = TreatmentTargetKind::flock,
               .withdrawalsJson = QStringLiteral(R"([{"species":"chicken","meat":7,"eggs":14}])"),
               .targetType = EntityType::flock,
               .targetId = QStringLiteral("f1"),
               .appliedAt = QDateTime(QDate(2026, 5, 15), QTime(8, 0))});
    shoot("egg-log-withdrawal",
          [c](QWidget* p) { return new EggLogForm(QStringLiteral("f1"), std::nullopt, c, p); });
}

TEST_F(PoultryScreenshots, TheFlockPages) {
    auto* c = m_container.get();
    db().birds().update(BirdsCompanion{.groupSize = std::int64_t{5},
                                       .breed = QStringLiteral("Buff Orpington"),
                                       .notes = QStringLiteral("Lays in the left nest box.")},
                        QStringLiteral("\"id\" = 'hen'"));
    addHen(db(), {.id = "goose",
                  .flockId = "f1",
                  .acquired = QDate(2025, 3, 1),
                  .hatched = QDate(2025, 2, 1),
                  .archived = QDate(2026, 4, 2),
                  .kind = PoultryKind::goose,
                  .name = QStringLiteral("Gertrude")});
    db().birds().update(BirdsCompanion{.archivedReason = ArchivedReason::predated},
                        QStringLiteral("\"id\" = 'goose'"));
    for (int i = 0; i < 14; ++i)
        addEggs(db(), {.id = QStringLiteral("e%1").arg(i),
                       .flockId = "f1",
                       .day = QDate(2026, 5, 20).addDays(-i),
                       .count = 5 + i % 4,
                       .stash = i == 3,
                       .birdId = i % 2 ? std::optional<QString>("hen") : std::nullopt});
    for (int i = 0; i < 30; ++i)
        addEggs(db(), {.id = QStringLiteral("l%1").arg(i),
                       .flockId = "f1",
                       .day = QDate(2025, 1, 5).addDays(i * 10),
                       .count = 40,
                       .birdId = i % 2 ? std::optional<QString>("hen") : std::nullopt});
    for (int i = 0; i < 4; ++i)
        db().flockEvents().insert(FlockEventsCompanion{
            .id = QStringLiteral("fe%1").arg(i),
            .flockId = "f1",
            .eventType = i % 2 ? FlockEventType::watered : FlockEventType::fed,
            .occurredAt = QDateTime(QDate(2026, 5, 20), QTime(8, 0)).addSecs(-i * 40 * 3600),
            .value = 25.0,
            .unit = QStringLiteral("lb")});
    addBirdEventOn(db(), "w1", "hen", BirdEventType::weighed, QDate(2026, 3, 1));
    addBirdEventOn(db(), "w2", "hen", BirdEventType::weighed, QDate(2026, 5, 1));
    db().birdEvents().update(BirdEventsCompanion{.value = 6.5, .unit = QStringLiteral("lb")},
                             QStringLiteral("1"));
    addBirdEventOn(db(), "m1", "hen", BirdEventType::molt, QDate(2026, 4, 10));
    shoot("flock", [c](QWidget* p) { return new FlockScreen(c, p); });
    shoot("bird-detail", [c](QWidget* p) { return new BirdDetailScreen(QStringLiteral("hen"), c, p); });
    shoot("bird-archived", [c](QWidget* p) { return new BirdDetailScreen(QStringLiteral("goose"), c, p); });
    shoot("bird-edit",
          [this, c](QWidget* p) { return new EditBirdScreen(*db().birds().findById("hen"), c, p); });
    shoot("bird-edit-traits", [this, c](QWidget* p) {
        auto* page = new EditBirdScreen(*db().birds().findById("hen"), c, p);
        QTimer::singleShot(300, page, [page] {
            auto* bar = page->findChild<QScrollArea*>()->verticalScrollBar();
            bar->setValue(bar->maximum());
        });
        return page;
    });
    shoot("archived-birds", [c](QWidget* p) { return new ArchivedBirdsScreen(QStringLiteral("f1"), c, p); });
    shoot("egg-history", [c](QWidget* p) { return new EggHistoryScreen(QStringLiteral("f1"), c, p); });
    shoot("egg-productivity",
          [c](QWidget* p) { return new EggProductivityScreen(QStringLiteral("f1"), c, p); });
    shoot("flock-events", [c](QWidget* p) {
        Page* page = flockEventHistoryScreen(QStringLiteral("f1"), c);
        page->setParent(p);
        return page;
    });
}

} // namespace
} // namespace vd
