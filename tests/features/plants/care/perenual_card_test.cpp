/*
 * Checks when the Perenual card shows itself, when it sends requests and what it displays, with a
 * local HTTP server answering in place of the service. Each test sets the stored key and the
 * canned replies first, then builds a card and, where a lookup is wanted, expands its tile. The
 * server's request count shows whether a card asked the network or reused an earlier answer.
 */
#include "features/plants/care/perenual_card.h"

#include "data/services/care/perenual_client.h"
#include "features/plants/care/expansion_tile.h"
#include "support/fake_plugins.h"
#include "support/local_http_server.h"
#include "support/plant_screen_fixture.h"

#include <QLabel>
#include <QTest>

namespace vd {
namespace {

using namespace vd::test;

class PerenualCardTest : public PlantScreenTest {
protected:
    std::unique_ptr<PerenualCard> card() {
        auto made = std::make_unique<PerenualCard>(QStringLiteral("Solanum lycopersicum"), container.get());
        // Gives the event loop time to run the card's start-up work. Without it the no-key test
        // could pass merely because the card had not yet had a chance to appear or send anything.
        QTest::qWait(100);
        pump();
        return made;
    }
    FakePlatform platform;
    LocalHttpServer server;
    // Declared after server because its initializer uses it; members are destroyed in reverse, so
    // the override ends before the server goes away.
    std::unique_ptr<ScopedServiceOverride> scope =
        server.serve(QString::fromLatin1(PerenualClient::kService));
};

TEST_F(PerenualCardTest, NoKeyNoCardAndNoRequest) {
    auto c = card();
    EXPECT_TRUE(c->isHidden());
    EXPECT_EQ(server.count(), 0);
}

TEST_F(PerenualCardTest, OpeningLooksUpOnceAndASecondCardUsesTheCache) {
    platform.secrets->values[QStringLiteral("apikey.perenual")] = QStringLiteral("secret-key-9");
    // The id in this reply leads to the second route: 42 here becomes species/details/42 below,
    // which makes the two requests counted later.
    server.on(QStringLiteral("/api/v2/species-list"), {.body = R"({"data":[{"id":42}]})"});
    server.on(QStringLiteral("/api/v2/species/details/42"),
              {.body = R"({"common_name":"<b>Tomato</b>","description":"Warm season."})"});
    auto first = card();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first->isHidden(); }, 2000));
    EXPECT_EQ(server.count(), 0) << "nothing is asked before the card is opened";
    first->findChild<ExpansionTile*>()->setExpanded(true);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return first->findChild<QLabel*>(QStringLiteral("perenualDescription")); }, 3000));
    EXPECT_EQ(server.count(), 2);
    auto* name = first->findChild<QLabel*>(QStringLiteral("perenualValue"));
    EXPECT_EQ(name->text(), QStringLiteral("<b>Tomato</b>"));
    // The text check alone would pass for a rich text label too, as text() returns the string with
    // its tags; the format is what proves the tags are shown literally.
    EXPECT_EQ(name->textFormat(), Qt::PlainText) << "outside text is never rich text";

    auto second = card();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !second->isHidden(); }, 2000));
    second->findChild<ExpansionTile*>()->setExpanded(true);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return second->findChild<QLabel*>(QStringLiteral("perenualDescription")); }, 3000));
    // Checked only after the description has appeared, so a late request would already have been
    // counted.
    EXPECT_EQ(server.count(), 2) << "the second opening makes no request";
}

TEST_F(PerenualCardTest, AFailureShowsItsTextAndTryAgain) {
    platform.secrets->values[QStringLiteral("apikey.perenual")] = QStringLiteral("secret-key-9");
    server.on(QStringLiteral("/api/v2/species-list"), {.status = 401, .body = "{}"});
    auto c = card();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c->isHidden(); }, 2000));
    c->findChild<ExpansionTile*>()->setExpanded(true);
    // The error label is already there, hidden, once the tile is expanded, so the test waits for
    // it to be unhidden rather than created.
    auto* error = c->findChild<QLabel*>(QStringLiteral("perenualError"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !error->isHidden(); }, 3000));
    EXPECT_FALSE(c->isLoading());
    EXPECT_EQ(error->text(),
              QStringLiteral("Couldn't load care info — the service rejected the request. Check your "
                             "API key in Settings."));
    EXPECT_FALSE(c->findChild<QWidget*>(QStringLiteral("perenualRetry"))->isHidden());
}

} // namespace
} // namespace vd
