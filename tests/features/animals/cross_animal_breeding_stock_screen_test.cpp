#include "features/animals/cross_animal_breeding_stock_screen.h"

#include "data/repositories/active_property_repository.h"
#include "data/repositories/user_profile_repository.h"
#include "features/animals/animals_screen.h"
#include "features/animals/flock_screen.h"
#include "features/animals/livestock_list_screen.h"
#include "features/apiary/breeding_stock_screen.h"
#include "l10n/localization_scope.h"
#include "shared/link_routes.h"
#include "support/garden_rows.h"
#include "support/livestock_rows.h"
#include "support/screen_window_test.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

namespace vd {
namespace {

using namespace vd::test;

class CrossAnimalBreedingStockScreenTest : public ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
        ActivePropertyRepository(db()).store(QStringLiteral("home"));
        addFlock(db(), QStringLiteral("f1"), QStringLiteral("Layers"), QStringLiteral("home"));
    }
    void TearDown() override {
        LinkRoutes::instance().hivePage = nullptr;
        ScreenWindowTest::TearDown();
    }
    void hen(const QString& id, std::optional<QString> name, std::optional<QString> mother = {}) {
        db().birds().insert(BirdsCompanion{.id = id,
                                           .flockId = QStringLiteral("f1"),
                                           .name = name,
                                           .acquiredDate = QDateTime::fromSecsSinceEpoch(1'700'000'000),
                                           .motherId = mother});
    }
    CrossAnimalBreedingStockScreen* open() {
        auto* page = showRoot(new CrossAnimalBreedingStockScreen(m_container.get()));
        EXPECT_TRUE(waitFor([page] { return page->loaded(); }));
        QCoreApplication::processEvents();
        return page;
    }
    static QStringList rowTitles(QWidget* in) {
        QStringList out;
        for (auto* label : in->findChildren<QLabel*>(QStringLiteral("crossStockRowTitle")))
            if (label->isVisibleTo(in))
                out << label->text();
        return out;
    }
    static bool shows(QWidget* in, const char* name) {
        auto* w = in->findChild<QWidget*>(QString::fromLatin1(name));
        return w && w->isVisibleTo(in);
    }
};

TEST_F(CrossAnimalBreedingStockScreenTest, OneTabAKindInTheFixedOrderWithTheRowsInBreedingOrder) {
    addHive(db(), QStringLiteral("oak"), QStringLiteral("Oak"), QStringLiteral("home"));
    addAnimal(db(), {.id = "g1", .kind = LivestockKind::goat, .name = QStringLiteral("Bella")});
    hen(QStringLiteral("h3"), QStringLiteral("Cleo"), QStringLiteral("m1"));
    hen(QStringLiteral("h0"), QStringLiteral("Ada"));
    hen(QStringLiteral("h1"), QStringLiteral("Bea"), QStringLiteral("m1"));
    auto* page = open();
    EXPECT_EQ(page->title(), QStringLiteral("Breeding stock"));
    EXPECT_EQ(page->tabLabels(), (QStringList{"Bees", "Chickens", "Goats"}));
    auto* bar = page->findChild<QTabBar*>(QStringLiteral("crossStockTabs"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->count(), 3);
    QCoreApplication::processEvents();
    EXPECT_GT(bar->height(), 0) << "the tabs show over a tab's rows";
    EXPECT_TRUE(page->findChild<BreedingStockScreen*>()) << "the bees' tab is the hive list, built first";
    bar->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(rowTitles(page), (QStringList{"Bea", "Cleo", "Ada"}));
    bar->setCurrentIndex(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(rowTitles(page), QStringList{"Bella"});
}

TEST_F(CrossAnimalBreedingStockScreenTest, NothingKeptShowsTheEmptyState) {
    addHive(db(), QStringLiteral("old"), QStringLiteral("Old"), QStringLiteral("home"), HiveStatus::archived);
    auto* page = open();
    EXPECT_TRUE(shows(page, "crossStockEmpty"));
    EXPECT_TRUE(page->tabLabels().isEmpty());
}

TEST_F(CrossAnimalBreedingStockScreenTest, AFailedReadSaysWhyAndRetries) {
    hen(QStringLiteral("h1"), QStringLiteral("Bea"));
    db().execute(QStringLiteral("ALTER TABLE birds RENAME TO birds_away"));
    auto* page = showRoot(new CrossAnimalBreedingStockScreen(m_container.get()));
    auto* error = page->findChild<QLabel*>(QStringLiteral("crossStockError"));
    ASSERT_TRUE(waitFor([page, error] { return error->isVisibleTo(page); }));
    EXPECT_TRUE(error->text().startsWith(QStringLiteral("The breeding stock could not be read: ")));
    EXPECT_FALSE(page->loaded());
    db().execute(QStringLiteral("ALTER TABLE birds_away RENAME TO birds"));
    page->findChild<QPushButton*>(QStringLiteral("crossStockRetry"))->click();
    ASSERT_TRUE(waitFor([page] { return page->loaded(); }));
    EXPECT_EQ(page->tabLabels(), QStringList{"Chickens"});
    EXPECT_FALSE(error->isVisibleTo(page));
}

// A hive of the Bees tab opens that hive's page through the hive route; without a route, the hive
// area's own page.
TEST_F(CrossAnimalBreedingStockScreenTest, AHiveRowOpensItsHive) {
    addHive(db(), QStringLiteral("oak"), QStringLiteral("Oak"), QStringLiteral("home"));
    QString opened;
    LinkRoutes::instance().hivePage = [&](const QString& id, QWidget* parent) {
        opened = id;
        return new QLabel(QStringLiteral("hive page"), parent);
    };
    auto* page = open();
    auto* bees = page->findChild<BreedingStockScreen*>();
    ASSERT_TRUE(bees);
    ASSERT_TRUE(waitFor([bees] { return bees->loaded(); }));
    QCoreApplication::processEvents();
    auto* row = bees->findChild<QWidget*>(QStringLiteral("stockHiveRow"));
    ASSERT_TRUE(row);
    QTest::mouseClick(row, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, QStringLiteral("oak"));
    EXPECT_EQ(topPage()->title(), QStringLiteral("Oak"));
    m_navigator->pop();
    QCoreApplication::processEvents();

    LinkRoutes::instance().hivePage = nullptr;
    row->setFocus();
    QTest::keyClick(row, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_NE(topPage(), page);
    EXPECT_EQ(topPage()->objectName(), QStringLiteral("hiveDetailScreen"));
}

// A long tab builds a screenful and more as it scrolls, until every row is there.
TEST_F(CrossAnimalBreedingStockScreenTest, ALongTabBuildsItsRowsAsItScrolls) {
    db().transaction([&] {
        for (int i = 0; i < 120; ++i)
            hen(QStringLiteral("h%1").arg(i, 3, 10, QChar(u'0')),
                QStringLiteral("Hen %1").arg(i, 3, 10, QChar(u'0')));
    });
    auto* page = open();
    ASSERT_EQ(page->tabLabels(), QStringList{"Chickens"});
    const int first = page->rowsShown(0);
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 120);
    auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("crossStockList"));
    ASSERT_TRUE(scroll);
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    for (int i = 0; i < 40 && page->rowsShown(0) < 120; ++i) {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(page->rowsShown(0), 120);
    // A row added to a shown list is shown a turn later, as Qt shows a new child of a laid-out widget.
    EXPECT_TRUE(waitFor([&] { return rowTitles(page).size() == 120; }));
    EXPECT_EQ(rowTitles(page).first(), QStringLiteral("Hen 000"));
    EXPECT_EQ(rowTitles(page).last(), QStringLiteral("Hen 119"));
}

// Wide, narrow and right to left: the tabs stay in the window (scrolling sideways when many) and
// no row is cut or scrolls sideways.
TEST_F(CrossAnimalBreedingStockScreenTest, NothingIsClippedWideNarrowAndRightToLeft) {
    addHive(db(), QStringLiteral("oak"), QStringLiteral("Oak"), QStringLiteral("home"));
    for (const auto kind : {LivestockKind::goat, LivestockKind::sheep, LivestockKind::pig, LivestockKind::cow,
                            LivestockKind::rabbit, LivestockKind::other})
        addAnimal(db(), {.id = enumName(kind).toLatin1().constData(),
                         .kind = kind,
                         .name = QStringLiteral("A rather long name for an animal of the place")});
    hen(QStringLiteral("h1"), QStringLiteral("Bea"));
    for (const char* language : {"en", "ar"}) {
        LocalizationScope::install(QString::fromLatin1(language));
        for (const int width : {1280, 700}) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(width));
            m_window.setLayoutDirection(QString::fromLatin1(language) == "ar" ? Qt::RightToLeft
                                                                              : Qt::LeftToRight);
            m_window.resize(width, 800);
            m_navigator->resize(width, 800);
            auto* page = open();
            auto* bar = page->findChild<QTabBar*>(QStringLiteral("crossStockTabs"));
            ASSERT_EQ(bar->count(), 8);
            EXPECT_LE(bar->width(), width);
            bar->setCurrentIndex(2);
            QCoreApplication::processEvents();
            auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("crossStockList"));
            ASSERT_TRUE(scroll);
            EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
            for (auto* label : page->findChildren<QLabel*>(QStringLiteral("crossStockRowTitle")))
                if (label->isVisibleTo(page)) {
                    EXPECT_LE(label->mapTo(page, QPoint(label->width(), 0)).x(), width);
                    EXPECT_GE(label->mapTo(page, QPoint(0, 0)).x(), 0);
                }
        }
    }
    LocalizationScope::install(QStringLiteral("en"));
    m_window.setLayoutDirection(Qt::LeftToRight);
}

// The breeding stock opens from the Animals page, the flock and the livestock list.
TEST_F(CrossAnimalBreedingStockScreenTest, OpensFromTheAnimalsFlockAndLivestockScreens) {
    hen(QStringLiteral("h1"), QStringLiteral("Bea"));
    addAnimal(db(), {.id = "g1", .kind = LivestockKind::goat, .name = QStringLiteral("Bella")});
    auto profile = UserProfileRepository(db()).loadActiveLocationProfile();
    ASSERT_TRUE(profile);
    profile->hasChickens = true;
    profile->hasOtherAnimals = true;
    const auto opensFrom = [&](Page* from, const char* button) {
        SCOPED_TRACE(button);
        showRoot(from);
        QPushButton* open = nullptr;
        ASSERT_TRUE(waitFor([&] {
            open = from->findChild<QPushButton*>(QString::fromLatin1(button));
            return open && open->isVisibleTo(from);
        }));
        open->click();
        QCoreApplication::processEvents();
        auto* stock = qobject_cast<CrossAnimalBreedingStockScreen*>(topPage());
        ASSERT_TRUE(stock);
        ASSERT_TRUE(waitFor([stock] { return stock->loaded(); }));
        EXPECT_EQ(stock->tabLabels(), (QStringList{"Chickens", "Goats"}));
    };
    auto* animals = new Page(QStringLiteral("Animals"));
    animals->setBody(new AnimalsScreen(*profile, m_container.get(), animals));
    opensFrom(animals, "animalsBreedingStock");
    opensFrom(new FlockScreen(m_container.get()), "flockBreedingStock");
    opensFrom(new LivestockListScreen(std::nullopt, false, m_container.get()),
              "livestockBreedingStockButton");
}

} // namespace
} // namespace vd
