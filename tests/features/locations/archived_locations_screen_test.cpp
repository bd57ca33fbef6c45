/*
 * Fills a database with active and archived places, opens the archive screen and compares the
 * label texts of its list and of the detail page behind a card. Both load their content after they
 * are shown, so the tests wait for text, cards or rows before reading labels. The small insert
 * helpers depend on the user, crops and varieties that SetUp() writes first. A separate test
 * checks the wording for archive reasons without a screen.
 */
#include "data/tables/planting_rows_table.h"
#include "features/locations/archived_locations_screen.h"

#include "support/place_screen_fixture.h"

#include <QLabel>
#include <QSignalSpy>

namespace vd {
namespace {

class ArchivedLocationsTest : public test::PlaceScreenTest {
protected:
    void SetUp() override {
        PlaceScreenTest::SetUp();
        exec("INSERT INTO user_profile (id) VALUES ('u1')");
        exec("INSERT INTO crops (id, name) VALUES ('kale', 'Kale'), ('bean', 'Bean')");
        // 'Unspecified' is a special case: a planting of that variety is listed under its crop
        // alone, as "Bean" and not "Unspecified · Bean".
        exec("INSERT INTO varieties (id, crop_id, name) VALUES ('v-red', 'kale', 'Red Russian'), "
             "('v-plain', 'bean', 'Unspecified')");
        showRoot(new Page(QStringLiteral("Home")));
    }
    void exec(const char* sql) { db().execute(QString::fromUtf8(sql)); }
    // A missing archive time or address is stored as NULL, not as zero or an empty string, so a
    // test can tell apart a place that has none.
    void addPlace(const char* id, const char* name, const char* status,
                  std::optional<std::int64_t> archivedAt, const char* address = nullptr) {
        db().execute(
            QStringLiteral(
                "INSERT INTO properties (id, user_profile_id, name, status, archived_at, address_text) "
                "VALUES (?, 'u1', ?, ?, ?, ?)"),
            {QString::fromLatin1(id), QString::fromUtf8(name), QString::fromLatin1(status),
             archivedAt ? SqlValue(*archivedAt) : SqlValue(),
             address ? SqlValue(QString::fromUtf8(address)) : SqlValue()});
    }
    void addPlot(const char* id, const char* place) {
        db().execute(QStringLiteral("INSERT INTO zones (id, property_id, name) VALUES (?, ?, 'Bed')"),
                     {QString::fromLatin1(id), QString::fromLatin1(place)});
    }
    // Without a reason the column stays NULL, which is the normal state of an active planting.
    void addPlanting(const char* id, const char* place, const char* variety, const char* status,
                     const char* reason = nullptr) {
        db().execute(QStringLiteral("INSERT INTO plantings (id, variety_id, property_id, status, "
                                    "archived_reason, started_method, started_date) "
                                    "VALUES (?, ?, ?, ?, ?, 'directSow', 1700000000)"),
                     {QString::fromLatin1(id), QString::fromLatin1(variety), QString::fromLatin1(place),
                      QString::fromLatin1(status),
                      reason ? SqlValue(QString::fromLatin1(reason)) : SqlValue()});
    }
    ArchivedLocationsScreen* open() {
        auto* screen = new ArchivedLocationsScreen(m_container.get());
        m_navigator->push(screen);
        return screen;
    }
    // Collects the labels that share an object name, in the order of the widget tree. The list
    // comparisons below thus check the order on screen as well as the texts.
    static QStringList texts(QWidget* w, const char* name) {
        QStringList out;
        for (auto* label : w->findChildren<QLabel*>(QString::fromLatin1(name)))
            out << label->text();
        return out;
    }
};

TEST_F(ArchivedLocationsTest, NoArchivedPlaceShowsTheEmptyText) {
    addPlace("now", "Home", "active", std::nullopt);
    auto* screen = open();
    auto* message = find<QLabel>(screen, "archivedMessage");
    // The message is empty until the query has answered; reading it at once would compare against
    // nothing.
    ASSERT_TRUE(waitFor([&] { return !message->text().isEmpty(); }));
    EXPECT_EQ(message->text(),
              QStringLiteral("No archived locations yet. When you move, your old place is kept here as "
                             "read-only history."));
    EXPECT_TRUE(screen->cards().empty());
}

TEST_F(ArchivedLocationsTest, ArchivedPlacesListNewestFirstWithOnlyTheirOwnCounts) {
    // The archived places are inserted oldest first, so a list in insertion order would fail:
    // 1'700'000'000 has to come before 1'600'000'000. The active place gets more plots and
    // plantings than 'mid', so counts taken over all places would show up as wrong numbers.
    addPlace("now", "Home", "active", std::nullopt);
    addPlace("old", "First flat", "archived", 1'600'000'000);
    addPlace("mid", "Farmhouse", "archived", 1'700'000'000, "4 Mill Lane, Kent");
    addPlot("z1", "mid");
    addPlot("z2", "now");
    addPlot("z3", "now");
    addPlanting("p1", "mid", "v-red", "archived", "leftAtPriorLocation");
    addPlanting("p2", "mid", "v-plain", "active");
    addPlanting("p3", "now", "v-red", "active");
    addPlanting("p4", "now", "v-red", "active");
    addPlanting("p5", "now", "v-red", "active");
    // A planting whose variety is gone.
    exec("PRAGMA foreign_keys = OFF");
    addPlanting("p6", "mid", "v-gone", "archived", "died");
    exec("PRAGMA foreign_keys = ON");

    auto* screen = open();
    ASSERT_TRUE(waitFor([&] { return screen->cards().size() == 2; }));
    EXPECT_EQ(texts(screen, "tileTitle"),
              (QStringList{QStringLiteral("Farmhouse"), QStringLiteral("First flat")}));
    // Farmhouse counts p1, p2 and p6: the active planting and the one without a variety are
    // included. "1 plot" is singular while zero takes the plural, and a place without an address
    // shows its counts with no separator in front.
    EXPECT_EQ(texts(screen, "tileSubtitle"),
              (QStringList{QStringLiteral("4 Mill Lane, Kent · 1 plot, 3 plantings"),
                           QStringLiteral("0 plots, 0 plantings")}));

    static_cast<QAbstractButton*>(screen->cards().front())->click();
    auto* detail = qobject_cast<ArchivedLocationDetail*>(m_navigator->top());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->title(), QStringLiteral("Farmhouse"));
    ASSERT_TRUE(waitFor([&] { return detail->plantingRows().size() == 3; }));
    // Three forms of name: variety with crop, crop alone for an unspecified variety, and a plain
    // "Planting" when the variety can't be found.
    EXPECT_EQ(texts(detail, "plantingName"),
              (QStringList{QStringLiteral("Red Russian · Kale"), QStringLiteral("Bean"),
                           QStringLiteral("Planting")}));
    // Two labels for three rows, since p2 has no reason and gets no label.
    EXPECT_EQ(texts(detail, "plantingReason"),
              (QStringList{QStringLiteral("Left at prior location"), QStringLiteral("Died")}));
    EXPECT_EQ(find<QLabel>(detail, "detailCounts")->text(), QStringLiteral("1 plot, 3 plantings"));
    EXPECT_EQ(find<QLabel>(detail, "detailAddress")->text(), QStringLiteral("4 Mill Lane, Kent"));
}

TEST(ArchivedReasonLabels, EveryReasonHasItsLabel) {
    // Goes through the enum's own values, so a reason added later without a label fails here.
    for (ArchivedReason reason : enumValues<ArchivedReason>())
        EXPECT_FALSE(ArchivedLocationsScreen::reasonLabel(reason).isEmpty())
            << enumName(reason).toStdString();
    EXPECT_EQ(ArchivedLocationsScreen::reasonLabel(ArchivedReason::killedByHuman),
              QStringLiteral("Human error"));
}

} // namespace
} // namespace vd
