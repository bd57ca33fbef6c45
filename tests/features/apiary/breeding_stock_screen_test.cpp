/*
 * Drives the breeding stock page against rows written straight into the test database and reads
 * back what it shows through object names. The fixture lays down the profile and the property that
 * the hives stand on, under a clock fixed in May 2026. Tests write hives and queens before showing
 * the page, since it starts from what is stored, then wait on it and let queued events run before
 * reading labels.
 */
#include "features/apiary/breeding_stock_screen.h"

#include "data/tables/queens_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/screen_window_test.h"

#include <QLabel>
#include <QPushButton>

namespace vd {
namespace {

using namespace vd::test;

class BreedingStockScreenTest : public ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
    }
    // A queen without a mother founds a line. She goes in on 1 May at noon of the given year, so
    // that year is the one a group label shows.
    void queen(const char* id, const char* hive, std::optional<QString> mother, int year,
               std::optional<QDateTime> ended = std::nullopt) {
        db().queens().insert(QueensCompanion{.id = QString::fromLatin1(id),
                                             .hiveId = QString::fromLatin1(hive),
                                             .origin = QueenOrigin::splitFromHive,
                                             .sourceQueenId = mother,
                                             .introductionDate = QDateTime(QDate(year, 5, 1), QTime(12, 0)),
                                             .endDate = ended});
    }
    // Hidden labels are left out, judged relative to the page, so the answer does not depend on
    // the window itself being shown.
    QStringList texts(QWidget* page, const char* name) {
        QStringList out;
        for (auto* label : page->findChildren<QLabel*>(QString::fromLatin1(name)))
            if (label->isVisibleTo(page))
                out << label->text();
        return out;
    }
    ScopedClock clock{QDateTime(QDate(2026, 5, 20), QTime(10, 0))};
};

TEST_F(BreedingStockScreenTest, GroupsByFounderWithTheFoundingHivesNameAndReversesOnASecondTap) {
    addHive(db(), QStringLiteral("oak"), QStringLiteral("Oak"), QStringLiteral("home"), HiveStatus::archived);
    addHive(db(), QStringLiteral("elm"), QStringLiteral("Elm"), QStringLiteral("home"));
    addHive(db(), QStringLiteral("fir"), QStringLiteral("Fir"), QStringLiteral("home"));
    // The founder's time ended in 2023 and her hive is archived, yet the line still takes its name
    // from Oak and its year from her introduction.
    queen("founder", "oak", std::nullopt, 2021, QDateTime(QDate(2023, 1, 1), QTime(12, 0)));
    // Elm joins the Oak line through its queen's source. Fir gets no queen at all, which puts it
    // under the group without lineage.
    queen("d1", "elm", QStringLiteral("founder"), 2023);
    auto* page = showRoot(new BreedingStockScreen(false, m_container.get()));
    ASSERT_TRUE(waitFor([page] { return page->loaded(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(page->title(), QStringLiteral("Breeding stock"));
    EXPECT_EQ(texts(page, "stockGroupLabel"),
              (QStringList{"Oak line (founded 2021)", "Hives without recorded lineage"}));
    EXPECT_EQ(texts(page, "stockHiveName"), (QStringList{"Elm", "Fir"}));
    EXPECT_TRUE(texts(page, "stockComposite").contains(QStringLiteral("No data")));
    EXPECT_TRUE(page->descending());
    // Tapping the column already in use flips only the direction; tapping another one changes the
    // key and starts descending again.
    page->findChild<QPushButton*>(QStringLiteral("stockSort0"))->click();
    EXPECT_FALSE(page->descending());
    EXPECT_EQ(page->sortKey(), BreedingStockSort::composite);
    page->findChild<QPushButton*>(QStringLiteral("stockSort5"))->click();
    EXPECT_EQ(page->sortKey(), BreedingStockSort::name);
    EXPECT_TRUE(page->descending());
}

TEST_F(BreedingStockScreenTest, AFailedReadSaysWhyAndRetries) {
    addHive(db(), QStringLiteral("elm"), QStringLiteral("Elm"), QStringLiteral("home"));
    // Renaming the table makes the read fail while its rows stay put, so the retry can succeed
    // once the name is back.
    db().execute(QStringLiteral("ALTER TABLE queens RENAME TO queens_away"));
    auto* page = showRoot(new BreedingStockScreen(false, m_container.get()));
    auto* error = page->findChild<QLabel*>(QStringLiteral("stockError"));
    ASSERT_TRUE(waitFor([page, error] { return error->isVisibleTo(page); }));
    EXPECT_FALSE(error->text().isEmpty());
    db().execute(QStringLiteral("ALTER TABLE queens_away RENAME TO queens"));
    page->findChild<QPushButton*>(QStringLiteral("stockRetry"))->click();
    ASSERT_TRUE(waitFor([page] { return page->loaded(); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(error->isVisibleTo(page));
    EXPECT_EQ(texts(page, "stockHiveName"), QStringList{"Elm"});
}

TEST_F(BreedingStockScreenTest, NoActiveHiveShowsTheEmptyState) {
    // The one hive is archived: the table is not empty, but nothing active is left to list.
    addHive(db(), QStringLiteral("oak"), QStringLiteral("Oak"), QStringLiteral("home"), HiveStatus::archived);
    auto* page = showRoot(new BreedingStockScreen(false, m_container.get()));
    ASSERT_TRUE(waitFor([page] { return page->loaded(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("stockEmpty")));
}

} // namespace
} // namespace vd
