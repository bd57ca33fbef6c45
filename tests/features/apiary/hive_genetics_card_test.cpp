/*
 * Puts the genetics card of one hive on a page and checks what it shows for three cases: no queen,
 * a bought queen and a home-raised queen without a recorded mother. A test writes its queen row
 * first, then showCard builds the card, lets it load and returns it for lookups by object name.
 * The verdict is waited for separately, because showCard returns once the header exists.
 */
#include "features/apiary/hive_genetics_card.h"

#include "data/tables/queens_table.h"
#include "platform/clock.h"
#include "shared/page.h"
#include "support/garden_rows.h"
#include "support/screen_window_test.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {
namespace {

using namespace vd::test;

class HiveGeneticsCardTest : public ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
        addHive(db(), QStringLiteral("h1"), QStringLiteral("Oak"), QStringLiteral("home"));
    }
    // Every queen goes into h1, the hive showCard opens. Leaving out mother stores no source
    // queen, which is what makes the lineage end at her.
    void addQueen(const char* id, QueenOrigin origin, std::optional<QString> mother = std::nullopt) {
        db().queens().insert(QueensCompanion{.id = QString::fromLatin1(id),
                                             .hiveId = QStringLiteral("h1"),
                                             .name = QStringLiteral("Queen %1").arg(QString::fromLatin1(id)),
                                             .origin = origin,
                                             .sourceQueenId = mother,
                                             .introductionDate = QDateTime(QDate(2025, 4, 1), QTime(12, 0))});
    }
    HiveGeneticsCard* showCard() {
        auto* page = new Page(QStringLiteral("Hive"));
        auto* body = new QWidget(page);
        auto* column = new QVBoxLayout(body);
        auto* card = new HiveGeneticsCard(QStringLiteral("h1"), m_container.get(), body);
        column->addWidget(card);
        column->addStretch(1);
        page->setBody(body);
        showRoot(page);
        // Either outcome ends the wait: a header when there is something to show, or a card that
        // hid itself. The result is dropped, so a test has to check for itself which one it got.
        waitFor([card] {
            return card->findChild<QWidget*>(QStringLiteral("geneticsHeader")) || card->isHidden();
        });
        drainData();
        QCoreApplication::processEvents();
        return card;
    }
    QString text(QWidget* card, const char* name) {
        auto* label = card->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<none>");
    }
    // As a member it is in place before SetUp runs. Queens introduced on 2025-04-01 are therefore
    // 414 days old on any run.
    ScopedClock clock{QDateTime(QDate(2026, 5, 20), QTime(10, 0))};
};

TEST_F(HiveGeneticsCardTest, AHiveWithoutACurrentQueenShowsNoCard) {
    auto* card = showCard();
    EXPECT_TRUE(card->isHidden());
    EXPECT_FALSE(card->verdict());
}

TEST_F(HiveGeneticsCardTest, APurchasedFounderWithoutInspectionsIsInsufficientWithTheFoundingHint) {
    addQueen("q1", QueenOrigin::purchased);
    auto* card = showCard();
    ASSERT_FALSE(card->isHidden());
    ASSERT_TRUE(waitFor([card] { return card->verdict().has_value(); }));
    EXPECT_EQ(card->verdict(), GeneticsVerdict::insufficient);
    EXPECT_EQ(text(card, "geneticsVerdictTitle"), QStringLiteral("Insufficient data"));
    EXPECT_FALSE(card->findChild<QLabel*>(QStringLiteral("geneticsComposite")));
    // The score is looked up inside the temperament widget, so another trait's score cannot be
    // read by mistake.
    auto* temperament = card->findChild<QWidget*>(QStringLiteral("geneticsTemperament"));
    ASSERT_TRUE(temperament);
    EXPECT_EQ(text(temperament, "geneticsTraitScore"), QStringLiteral("—"));
    EXPECT_EQ(text(card, "geneticsLineageTitle"), QStringLiteral("LINEAGE · depth 1"));
    EXPECT_EQ(text(card, "geneticsLineageHint"),
              QStringLiteral("Founding queen for this line (purchased / package). No ancestors to display."));
    // A bought queen gets no button for linking a mother; the next test covers the origin that
    // does.
    EXPECT_FALSE(card->findChild<QPushButton*>(QStringLiteral("geneticsSetSourceQueen")));
}

TEST_F(HiveGeneticsCardTest, AnOwnDaughterWithoutAMotherOffersToLinkHerAndTheHeaderFolds) {
    addQueen("q1", QueenOrigin::supersedure);
    auto* card = showCard();
    ASSERT_TRUE(waitFor([card] { return card->verdict().has_value(); }));
    EXPECT_EQ(text(card, "geneticsLineageHint"),
              QStringLiteral(
                  "No source queen recorded. Edit this queen to link her mother and extend the lineage."));
    EXPECT_TRUE(card->findChild<QPushButton*>(QStringLiteral("geneticsSetSourceQueen")));
    card->findChild<QPushButton*>(QStringLiteral("geneticsHeader"))->click();
    // findChild also finds hidden widgets, so a null result means folding removes the banner
    // instead of hiding it.
    ASSERT_TRUE(
        waitFor([card] { return !card->findChild<QWidget*>(QStringLiteral("geneticsVerdictBanner")); }));
    // The header is looked up again, so the test does not rely on the same button surviving the
    // fold.
    card->findChild<QPushButton*>(QStringLiteral("geneticsHeader"))->click();
    EXPECT_TRUE(
        waitFor([card] { return card->findChild<QWidget*>(QStringLiteral("geneticsVerdictBanner")); }));
}

} // namespace
} // namespace vd
