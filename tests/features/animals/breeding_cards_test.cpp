/*
 * Checks the breeding cards for birds and livestock against a real test database, along with the
 * text helpers they share. The card tests insert rows first, put a card on a page, and then poll
 * its labels by object name until the loaded data appears. Tests that press the suggestion button
 * read the row back from the database, which shows that the value was stored and not merely
 * displayed. Where something must be absent, pending work is drained before the check, since there
 * is nothing to wait for.
 */
#include "features/animals/breeds/bird_breeding_card.h"
#include "features/animals/breeds/breeding_card_parts.h"
#include "features/animals/breeds/livestock_breeding_card.h"

#include "data/services/animals/public/bird_breeding_traits.h"
#include "data/services/animals/public/livestock_breeding_traits.h"
#include "data/tables/bird_events_table.h"
#include "data/tables/birds_table.h"
#include "data/tables/livestock_events_table.h"
#include "data/tables/livestock_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/livestock_rows.h"
#include "support/screen_window_test.h"

#include <QLabel>
#include <QPushButton>

namespace vd {
namespace {

using namespace vd::test;

TEST(BreedingCardParts, NumbersReasonsAndParentLines) {
    using namespace BreedingCardParts;
    // A whole number keeps one decimal, while further digits are kept as they are and not padded:
    // 3 gives 3.0 and 4.25 stays 4.25. The fixed helper pads to the requested count instead, so
    // 1.5 with 2 gives 1.50.
    EXPECT_EQ(plainNumber(3), QStringLiteral("3.0"));
    EXPECT_EQ(plainNumber(4.25), QStringLiteral("4.25"));
    EXPECT_EQ(plainNumber(21.5), QStringLiteral("21.5"));
    EXPECT_EQ(fixed(1.5, 2), QStringLiteral("1.50"));
    EXPECT_EQ(reasonShort(QStringLiteral("aiUnknown")), QStringLiteral("unknown — ai — sire not recorded"));
    EXPECT_EQ(reasonShort(QStringLiteral("purchasedAdult")), QStringLiteral("unknown — purchased as adult"));
    // The one reason here that gets no "unknown —" prefix.
    EXPECT_EQ(reasonShort(QStringLiteral("deleted")), QStringLiteral("deleted"));
    const std::optional<QString> none;
    // The arguments are the ancestor names, the parent's id and the stored reason. The cases run
    // through the fallbacks: names are joined by arrows, an id without names reads as deleted, a
    // reason alone is spelled out, and with none of them a dash is shown.
    EXPECT_EQ(parentLine({QStringLiteral("Ma"), QStringLiteral("?")}, QStringLiteral("m"), none),
              QStringLiteral("Ma → ?"));
    EXPECT_EQ(parentLine({}, QStringLiteral("gone"), none), QStringLiteral("(deleted)"));
    EXPECT_EQ(parentLine({}, none, QStringLiteral("notRecorded")), QStringLiteral("unknown — not recorded"));
    EXPECT_EQ(parentLine({}, none, none), QStringLiteral("—"));
    EXPECT_EQ(monthsTracked(365), 12);
    // 45 days counts as exactly one and a half months, so a month here is 30 days and the half
    // rounds up to 2. By the same rule 365 / 30 = 12.17 gives 12.
    EXPECT_EQ(monthsTracked(45), 2) << "halves away from zero";
}

class BreedingCards : public ScreenWindowTest {
protected:
    void SetUp() override {
        ScreenWindowTest::SetUp();
        addGardenProfile(db());
        // The bird helper puts its rows in flock f, so the flock has to exist first.
        addFlock(db(), QStringLiteral("f"), QStringLiteral("Flock"), std::nullopt);
    }
    // Returns the row as read back from the table, not the values passed in, so the card gets what
    // a real load would deliver.
    Bird bird(const char* id, PoultryKind kind, int daysAgo) {
        const QString key = QString::fromLatin1(id);
        db().birds().insert(BirdsCompanion{.id = key,
                                           .flockId = QStringLiteral("f"),
                                           .poultryKind = kind,
                                           .acquiredDate = Clock::now().addDays(-daysAgo)});
        return *db().birds().findById(key);
    }
    void event(const char* id, const char* birdId, BirdEventType type, int daysAgo) {
        db().birdEvents().insert(BirdEventsCompanion{.id = QString::fromLatin1(id),
                                                     .birdId = QString::fromLatin1(birdId),
                                                     .eventType = type,
                                                     .occurredAt = Clock::now().addDays(-daysAgo)});
    }
    // The page is shown before the bird is set, so the card has to fill itself in while already on
    // screen. Loading may still be going on when this returns, so callers wait before reading
    // labels.
    BirdBreedingCard* showBird(const Bird& b) {
        auto* page = new Page(QString());
        auto* card = new BirdBreedingCard(m_container.get(), page);
        page->setBody(card);
        showRoot(page);
        card->setBird(b);
        return card;
    }
    // A missing label and a hidden one both give an empty string, which lets callers poll with
    // isEmpty(). Visibility is judged relative to the given widget, so a hidden ancestor further
    // out does not matter.
    static QString text(QWidget* in, const char* name) {
        auto* label = in->findChild<QLabel*>(QString::fromLatin1(name));
        return label && label->isVisibleTo(in) ? label->text() : QString();
    }
    // Flattens each cell to one comparable string such as "Mothering ability=4/5", adding "
    // (logs)" when the cell carries the marker for a value worked out from events.
    static QStringList readouts(QWidget* in) {
        QStringList out;
        for (QWidget* cell : in->findChildren<QWidget*>(QStringLiteral("breedingReadout"))) {
            QString line = cell->findChild<QLabel*>(QStringLiteral("breedingReadoutLabel"))->text() + u'=' +
                           cell->findChild<QLabel*>(QStringLiteral("breedingReadoutValue"))->text();
            if (cell->findChild<QLabel*>(QStringLiteral("breedingReadoutFromLogs")))
                line += QStringLiteral(" (logs)");
            out << line;
        }
        return out;
    }
};

TEST_F(BreedingCards, ABirdWithNothingToShowTakesNoSpace) {
    auto* card = showBird(bird("b", PoultryKind::chicken, 100));
    // The card could also be hidden just because its data has not arrived. Finishing the pending
    // work first makes the check below mean that there was nothing to show.
    drainData();
    QCoreApplication::processEvents();
    EXPECT_FALSE(card->isVisibleTo(card->parentWidget()));
}

TEST_F(BreedingCards, BroodyHistoryByDaysTrackedAndTheUseButtonStoresTheSuggestion) {
    // 400 days / 30 = 13.3, hence "~13 months". At this age the card states the fact but offers no
    // button; at 800 days, below, the same empty history is enough for a suggestion.
    auto* young = showBird(bird("y", PoultryKind::chicken, 400));
    ASSERT_TRUE(waitFor([&] { return !text(young, "breedingObservedFact").isEmpty(); }));
    EXPECT_EQ(text(young, "breedingObservedFact"), QStringLiteral("No broody spells logged in ~13 months."));
    EXPECT_FALSE(young->findChild<QPushButton*>(QStringLiteral("breedingObservedApply")));

    auto* old = showBird(bird("o", PoultryKind::chicken, 800));
    ASSERT_TRUE(waitFor([&] { return !text(old, "breedingObservedSuggests").isEmpty(); }));
    EXPECT_EQ(text(old, "breedingObservedSuggests"),
              QStringLiteral("Suggests: no broody behavior recorded."));
    auto* use = old->findChild<QPushButton*>(QStringLiteral("breedingObservedApply"));
    ASSERT_TRUE(use);
    EXPECT_EQ(use->text(), QStringLiteral("Use"));
    use->click();
    // The stored JSON is polled because the write need not be finished when click() returns.
    ASSERT_TRUE(waitFor([&] {
        return BirdBreedingTraits::decode(db().birds().findById(QStringLiteral("o"))->breedingTraitsJson)
                   .broodiness == BroodinessLevel::none;
    }));
    // The card is handed the updated row, after which the stored level equals the suggestion and
    // the matching note appears.
    old->setBird(*db().birds().findById(QStringLiteral("o")));
    ASSERT_TRUE(waitFor([&] { return old->findChild<QLabel*>(QStringLiteral("breedingObservedMatches")); }));
    EXPECT_TRUE(readouts(old).contains(QStringLiteral("Broodiness=None")));
}

TEST_F(BreedingCards, ADuckShowsNoBroodyBoxAndLineagesNameTheirAncestors) {
    Bird duck = bird("d", PoultryKind::duck, 900);
    // A broody spell is logged on purpose: the box must stay away because the bird is a duck, not
    // because its history is empty.
    event("e1", "d", BirdEventType::broody, 10);
    Bird mother = bird("m", PoultryKind::duck, 900);
    // The mother has no name, so her row in the card falls back to the leg band.
    db().birds().update(BirdsCompanion{.legBand = QStringLiteral("L-7")}, QStringLiteral("\"id\" = 'm'"), {});
    db().birds().update(
        BirdsCompanion{.motherId = QStringLiteral("m"), .fatherUnknownReason = QStringLiteral("aiUnknown")},
        QStringLiteral("\"id\" = 'd'"), {});
    // The copy made at the top predates the parent links, so it is read again before being shown.
    duck = *db().birds().findById(QStringLiteral("d"));
    auto* card = showBird(duck);
    ASSERT_TRUE(waitFor([&] { return !text(card, "breedingMotherRowText").isEmpty(); }));
    EXPECT_EQ(text(card, "breedingMotherRowText"), QStringLiteral("L-7"));
    EXPECT_EQ(text(card, "breedingFatherRowText"), QStringLiteral("unknown — ai — sire not recorded"));
    drainData();
    QCoreApplication::processEvents();
    EXPECT_FALSE(card->findChild<QWidget*>(QStringLiteral("breedingObserved")));
}

TEST_F(BreedingCards, AGoatDewormedTwiceIsSusceptibleAndAFailedApplySaysSo) {
    // Both dewormings, 20 and 100 days ago, fall within the last 12 months, so the total and the
    // recent count are both 2.
    addAnimal(db(), {.id = "g", .kind = LivestockKind::goat, .acquired = Clock::now().addDays(-800)});
    addAnimalEvent(
        db(),
        {.id = "w1", .animal = "g", .type = LivestockEventType::dewormed, .at = Clock::now().addDays(-20)});
    addAnimalEvent(
        db(),
        {.id = "w2", .animal = "g", .type = LivestockEventType::dewormed, .at = Clock::now().addDays(-100)});
    auto* page = new Page(QString());
    auto* card =
        new LivestockBreedingCard(*db().livestock().findById(QStringLiteral("g")), m_container.get(), page);
    page->setBody(card);
    showRoot(page);
    ASSERT_TRUE(waitFor([&] { return !text(card, "breedingObservedSuggests").isEmpty(); }));
    EXPECT_EQ(text(card, "breedingObservedFact"),
              QStringLiteral("Dewormed 2 times (2 in the last 12 months)."));
    EXPECT_EQ(text(card, "breedingObservedSuggests"),
              QStringLiteral("Suggests: susceptible (frequently needs deworming)."));
    // Makes the database refuse any update of livestock, so the click below runs the real failure
    // path: a message appears and the traits column stays null.
    db().execute(QStringLiteral("CREATE TRIGGER refuse_traits BEFORE UPDATE ON livestock "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    card->findChild<QPushButton*>(QStringLiteral("breedingObservedApply"))->click();
    ASSERT_TRUE(waitFor([&] {
        return snackText().startsWith(QStringLiteral("Couldn't store the suggestion"));
    })) << snackText().toStdString();
    EXPECT_FALSE(db().livestock().findById(QStringLiteral("g"))->breedingTraitsJson);
    db().execute(QStringLiteral("DROP TRIGGER refuse_traits"));
    // The button is looked up again and must still be there, as a failed attempt does not use up
    // the suggestion. With the trigger gone, the same click stores it.
    card->findChild<QPushButton*>(QStringLiteral("breedingObservedApply"))->click();
    ASSERT_TRUE(waitFor([&] {
        return LivestockBreedingTraits::decode(
                   db().livestock().findById(QStringLiteral("g"))->breedingTraitsJson)
                   .parasiteResistance == ParasiteResistanceLevel::susceptible;
    }));
}

TEST_F(BreedingCards, LivestockReadoutsStoredAndLogged) {
    addAnimal(db(),
              {.id = "p", .kind = LivestockKind::pig, .traitsJson = QStringLiteral(R"({"mothering":4})")});
    addAnimalEvent(db(), {.id = "w1",
                          .animal = "p",
                          .type = LivestockEventType::weighed,
                          .at = Clock::now().addDays(-20),
                          .value = 20,
                          .unit = QStringLiteral("lb")});
    // Two weighings are needed for a rate: from 20 lb to 35 lb over 10 days is 15 / 10 = 1.50 lb a
    // day.
    addAnimalEvent(db(), {.id = "w2",
                          .animal = "p",
                          .type = LivestockEventType::weighed,
                          .at = Clock::now().addDays(-10),
                          .value = 35,
                          .unit = QStringLiteral("lb")});
    auto* page = new Page(QString());
    auto* card =
        new LivestockBreedingCard(*db().livestock().findById(QStringLiteral("p")), m_container.get(), page);
    page->setBody(card);
    showRoot(page);
    // Waits for exactly two readouts, the stored mothering score and the growth rate from the
    // logs, so an extra one would fail the test too. The list is printed on failure to show what
    // did appear.
    ASSERT_TRUE(waitFor([&] { return readouts(card).size() == 2; }))
        << readouts(card).join(u'|').toStdString();
    EXPECT_TRUE(readouts(card).contains(QStringLiteral("Growth rate (lb/day)=1.50 lb/d (logs)")))
        << readouts(card).join(u'|').toStdString();
    EXPECT_TRUE(readouts(card).contains(QStringLiteral("Mothering ability=4/5")));
}

} // namespace
} // namespace vd
