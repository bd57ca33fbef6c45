// Pictures of the poultry forms for a person to look at: set VD_SCREENSHOTS to a folder and run
// this suite; without it the tests are skipped.
#include "features/animals/add_bird_screen.h"
#include "features/animals/egg_log_form.h"
#include "features/animals/log_bird_event_screen.h"
#include "features/animals/log_flock_event_screen.h"

#include "data/tables/treatment_types_table.h"
#include "l10n/localization_scope.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/poultry_rows.h"
#include "support/screen_window_test.h"
#include "support/screenshot_looks.h"

#include <QComboBox>
#include <QDir>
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
}

} // namespace
} // namespace vd
