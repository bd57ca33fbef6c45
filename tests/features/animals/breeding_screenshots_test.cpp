// Pictures of the breeding screens for a person to look at: set VD_SCREENSHOTS to a folder and run
// this suite; without it the tests are skipped.
#include "features/animals/cross_animal_breeding_stock_screen.h"
#include "features/animals/log_breeding_record_screen.h"
#include "features/animals/log_incubation_batch_screen.h"
#include "features/apiary/breeding_stock_screen.h"
#include "features/apiary/hive_genetics_card.h"

#include "data/repositories/active_property_repository.h"
#include "data/tables/queens_table.h"
#include "l10n/localization_scope.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/livestock_rows.h"
#include "support/screen_window_test.h"
#include "support/screenshot_looks.h"

#include <QDir>
#include <QVBoxLayout>

namespace vd {
namespace {

using namespace vd::test;

class BreedingScreenshots : public ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        folder = screenshotFolder();
        if (folder.isEmpty())
            GTEST_SKIP() << "set VD_SCREENSHOTS to a folder to take the pictures";
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
        ActivePropertyRepository(db()).store(QStringLiteral("home"));
        addFlock(db(), QStringLiteral("f1"), QStringLiteral("Layers"), QStringLiteral("home"));
        addAnimal(db(),
                  {.id = "bella", .propertyId = QStringLiteral("home"), .name = QStringLiteral("Bella")});
        addHive(db(), QStringLiteral("oak"), QStringLiteral("Oak"), QStringLiteral("home"));
        addHive(db(), QStringLiteral("elm"), QStringLiteral("Elm"), QStringLiteral("home"));
        db().queens().insert(QueensCompanion{.id = QStringLiteral("q1"),
                                             .hiveId = QStringLiteral("oak"),
                                             .name = QStringLiteral("Matilda"),
                                             .origin = QueenOrigin::purchased,
                                             .purchasedFrom = QStringLiteral("Hillside Apiaries"),
                                             .introductionDate = QDateTime(QDate(2024, 5, 1), QTime(12, 0))});
    }
    void shoot(const char* name, const std::function<QWidget*(QWidget*)>& make) {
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
            QTest::qWait(800);
            ASSERT_TRUE(window.grab().save(QDir(folder).filePath(QString::fromLatin1(name) + "-" +
                                                                 QString::fromLatin1(look.suffix) + ".png")));
        }
        LocalizationScope::install(QStringLiteral("en"));
    }
    ScopedClock clock{QDateTime(QDate(2026, 5, 20), QTime(10, 0))};
    QString folder;
};

TEST_F(BreedingScreenshots, TheFormsCardAndStock) {
    ProviderContainer* c = m_container.get();
    shoot("incubation-batch", [c](QWidget* p) {
        auto* page = new LogIncubationBatchScreen(QStringLiteral("f1"), std::nullopt, c, p);
        page->setDay(QDate(2026, 3, 10));
        return page;
    });
    shoot("breeding-record", [c](QWidget* p) {
        auto* page =
            new LogBreedingRecordScreen(QStringLiteral("bella"), LivestockKind::goat, std::nullopt, c, p);
        page->setExposureDay(QDate(2026, 1, 15));
        page->setExamDay(QDate(2026, 2, 20));
        return page;
    });
    shoot("hive-genetics-card", [c](QWidget* p) {
        auto* holder = new QWidget(p);
        auto* column = new QVBoxLayout(holder);
        column->addWidget(new HiveGeneticsCard(QStringLiteral("oak"), c, holder));
        column->addStretch(1);
        return holder;
    });
    shoot("breeding-stock", [c](QWidget* p) { return new BreedingStockScreen(false, c, p); });
    addBird(db(), QStringLiteral("hen"), QStringLiteral("f1"));
    shoot("cross-animal-breeding-stock",
          [c](QWidget* p) { return new CrossAnimalBreedingStockScreen(c, p); });
}

} // namespace
} // namespace vd
