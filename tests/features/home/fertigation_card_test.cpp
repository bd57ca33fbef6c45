#include "features/home/fertigation_card.h"

#include "features/home/fertigation_row.h"
#include "features/home/water_cards_fixture.h"

#include <QLayout>
#include <QPushButton>
#include <functional>

namespace vd {
namespace {

using Showing = AsyncCardGate::Showing;

class FertigationCardTest : public test::WaterCardsFixture {
protected:
    void SetUp() override {
        WaterCardsFixture::SetUp();
        m_garden = std::make_unique<test::WaterGarden>(db());
        m_garden->addZone(QStringLiteral("z1"), QStringLiteral("Front beds"));
    }
    // A 16-day tank refilled `daysAgo` days ago.
    void tank(const QString& id, int daysAgo, const QString& name = {},
              const std::optional<QString>& brand = {}) {
        m_garden->addSetup(id, QStringLiteral("irrigationZone:z1"), name, brand, m_now.addDays(-40));
        m_garden->refill(QStringLiteral("e-") + id, id, m_now.addDays(-daysAgo));
    }
    struct Row {
        QString name, chip, due;
    };
    static std::vector<Row> rows(const QWidget& card) {
        std::vector<Row> out;
        auto* first = card.findChild<FertigationRow*>();
        if (!first)
            return out;
        QLayout* column = first->parentWidget()->layout();
        std::function<void(QLayout*)> walk = [&](QLayout* layout) {
            for (int i = 0; layout && i < layout->count(); ++i) {
                if (auto* row = qobject_cast<FertigationRow*>(layout->itemAt(i)->widget())) {
                    if (row->isVisibleTo(&card))
                        out.push_back(Row{labelText(*row, QStringLiteral("fertigationName")),
                                          labelText(*row, QStringLiteral("fertigationChip")),
                                          labelText(*row, QStringLiteral("fertigationDue"))});
                } else {
                    walk(layout->itemAt(i)->layout());
                }
            }
        };
        walk(column);
        return out;
    }
    std::unique_ptr<test::WaterGarden> m_garden;
};

TEST_F(FertigationCardTest, DueTanksOverdueFirstWithTheirDates) {
    tank(QStringLiteral("a"), 12, QStringLiteral("In four days"));
    tank(QStringLiteral("b"), 13, QString(), QStringLiteral("EZ-FLO"));
    tank(QStringLiteral("c"), 16);
    tank(QStringLiteral("d"), 17, QStringLiteral("Roses"));
    auto card = open<FertigationCard>();
    ASSERT_TRUE(settleTo(*card, Showing::card));
    const auto shown = rows(*card);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].name, QStringLiteral("Roses"));
    EXPECT_EQ(shown[0].chip, QStringLiteral("Overdue"));
    EXPECT_EQ(shown[0].due, QStringLiteral("Refill was due ~1 d ago"));
    EXPECT_EQ(shown[1].name, QStringLiteral("EZ-FLO tank"));
    EXPECT_EQ(shown[1].chip, QStringLiteral("Soon"));
    EXPECT_EQ(shown[1].due, QStringLiteral("Next refill ~in 3 days"));
    EXPECT_EQ(shown[2].name, QStringLiteral("Fertilizer injector"));
    EXPECT_EQ(shown[2].due, QStringLiteral("Next refill ~today"));
    EXPECT_FALSE(card->findChild<QPushButton*>(QStringLiteral("logRefill"))->isVisibleTo(card.get()))
        << "no refill dialog mounted: no button";
}

TEST_F(FertigationCardTest, ARefillLoggedFromTheCardShowsTheSnackAndTheRowLeaves) {
    tank(QStringLiteral("a"), 17, QStringLiteral("Roses"));
    int asked = 0;
    bool answer = false;
    HomeServices::instance().logFertigationRefill = [&](QWidget*, const FertigationRefill& refill,
                                                        std::function<void(bool)> done) {
        ++asked;
        if (answer)
            m_garden->refill(QStringLiteral("now"), refill.setup.id, m_now);
        done(answer);
    };
    auto card = open<FertigationCard>();
    ASSERT_TRUE(settleTo(*card, Showing::card));
    auto* log = card->findChild<QPushButton*>(QStringLiteral("logRefill"));
    ASSERT_TRUE(log->isVisibleTo(card.get()));
    log->click(); // cancelled
    settle(10);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(snackText().isEmpty());
    EXPECT_EQ(rows(*card).size(), 1u);

    answer = true;
    log->click();
    EXPECT_EQ(snackText(), QStringLiteral("Refill logged."));
    EXPECT_TRUE(settleTo(*card, Showing::nothing)) << "nothing else is due";
}

TEST_F(FertigationCardTest, FollowsRefillsLoggedElsewhere) {
    tank(QStringLiteral("a"), 17, QStringLiteral("Roses"));
    tank(QStringLiteral("b"), 16, QStringLiteral("Beans"));
    auto card = open<FertigationCard>();
    ASSERT_TRUE(settleTo(*card, Showing::card));
    ASSERT_EQ(rows(*card).size(), 2u);
    m_garden->refill(QStringLiteral("zoneEditor"), QStringLiteral("a"), m_now); // the zone editor's write
    ASSERT_TRUE(settleUntil([&] { return rows(*card).size() == 1; }));
    EXPECT_EQ(rows(*card)[0].name, QStringLiteral("Beans"));
}

TEST(FertigationRowTexts, RelativeDatesNamesAndDoses) {
    const struct {
        qint64 days;
        const char* text;
    } dates[] = {{-3, "3 d ago"}, {-1, "1 d ago"}, {0, "today"}, {1, "tomorrow"}, {3, "in 3 days"}};
    for (const auto& d : dates)
        EXPECT_EQ(FertigationRow::relativeDate(d.days), QString::fromLatin1(d.text));
    FertigationRefill refill{};
    EXPECT_EQ(FertigationRow::doseLine(refill), QString()) << "no cups, no dose line";
    refill.rec.doseCups = 1.5;
    EXPECT_EQ(FertigationRow::doseLine(refill),
              QStringLiteral("Suggested dose: 1.5 cups of your fertilizer"));
    refill.setup.fertilizerLabel = QStringLiteral("Fish emulsion");
    EXPECT_EQ(FertigationRow::doseLine(refill), QStringLiteral("Suggested dose: 1.5 cups of Fish emulsion"));
    refill.setup.injectorBrand = QString();
    EXPECT_EQ(FertigationRow::setupName(refill.setup), QStringLiteral("Fertilizer injector"));
}

} // namespace
} // namespace vd
