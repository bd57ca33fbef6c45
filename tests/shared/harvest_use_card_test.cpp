#include "shared/harvest_use_card.h"

#include "features/plants/plant_detail_screen.h"
#include "platform/service_settings.h"
#include "shared/source_links.h"
#include "support/plant_screen_fixture.h"
#include "support/recorded_url_opens.h"

#include <QLabel>
#include <QToolButton>

namespace vd {
namespace {

using namespace vd::test;

QStringList textsOf(const QWidget* root, const char* objectName) {
    QStringList out;
    for (const QLabel* label : root->findChildren<QLabel*>(QString::fromLatin1(objectName)))
        out << label->text();
    return out;
}

class HarvestUseCardTest : public PlantScreenTest {
protected:
    ScopedServiceOverride nchfp{QStringLiteral("harvestUses.nchfp"),
                                QUrl(QStringLiteral("https://nchfp.example"))};
    RecordedUrlOpens opens;
};

TEST_F(HarvestUseCardTest, ATomatoPlantingEndsWithItsSourcedUses) {
    addPlantCrop(db(), {.id = QStringLiteral("tom"), .name = QStringLiteral("Tomato")});
    addPlantVariety(db(), QStringLiteral("roma"), QStringLiteral("tom"), QStringLiteral("Roma"));
    addPlantRow(db(), {.id = QStringLiteral("p1"), .varietyId = QStringLiteral("roma")});
    navigator->push(new PlantDetailScreen(QStringLiteral("p1"), container.get()));
    ASSERT_TRUE(pumpUntil([&] { return find<HarvestUseCard>("harvestUseCard")->isVisible(); }));
    auto* card = find<HarvestUseCard>("harvestUseCard");
    EXPECT_EQ(textsOf(card, "harvestUseTitle"), QStringList{QStringLiteral("Using your harvest")});
    EXPECT_EQ(textsOf(card, "harvestUseSubtitle"), QStringList{QStringLiteral("9 sourced options")});
    EXPECT_FALSE(card->isExpanded());
    card->findChild<QToolButton*>(QStringLiteral("harvestUseHeader"))->click();
    EXPECT_TRUE(card->isExpanded());
    EXPECT_EQ(textsOf(card, "harvestUseMethodHeading"),
              (QStringList{"Canning", "Freezing", "Pickling", "Jams and jellies"}));
    EXPECT_TRUE(card->findChild<QWidget*>(QStringLiteral("harvestUseJarCaveat")));
    EXPECT_FALSE(card->findChild<QWidget*>(QStringLiteral("harvestUseAuthority")));

    // A use opens its page under the publisher's address from the settings.
    card->findChild<QToolButton*>(QStringLiteral("harvestUseRowButton"))->click();
    ASSERT_EQ(opens.opened.size(), 1u);
    EXPECT_TRUE(opens.opened.front().toString().startsWith(QLatin1String("https://nchfp.example/how/can/")))
        << opens.opened.front().toString().toStdString();
}

TEST_F(HarvestUseCardTest, EggsHoneyAndNothing) {
    HarvestUseCard eggs(std::nullopt, {OutputKind::egg}, nullptr, container.get());
    eggs.setExpanded(true);
    EXPECT_EQ(textsOf(&eggs, "harvestUseTitle"), QStringList{QStringLiteral("Using your eggs")});
    EXPECT_EQ(textsOf(&eggs, "harvestUseMethodHeading"), (QStringList{"Storing", "Pickling"}));
    EXPECT_EQ(eggs.findChildren<QWidget*>(QStringLiteral("harvestUseMethodIndexLink")).size(), 1);
    EXPECT_TRUE(eggs.findChild<QWidget*>(QStringLiteral("harvestUseJarCaveat")));
    EXPECT_TRUE(eggs.findChild<QWidget*>(QStringLiteral("harvestUseSourcesCaveat")));

    HarvestUseCard hive(std::nullopt, {OutputKind::honey, OutputKind::beeswax}, nullptr, container.get());
    EXPECT_EQ(textsOf(&hive, "harvestUseTitle"), QStringList{QStringLiteral("Using your honey and wax")});
    EXPECT_EQ(textsOf(&hive, "harvestUseSubtitle"), QStringList{QStringLiteral("2 sourced options")});
    EXPECT_EQ(textsOf(&hive, "harvestUseMethodHeading"), QStringList{QStringLiteral("Making things")});
    EXPECT_FALSE(hive.findChild<QWidget*>(QStringLiteral("harvestUseJarCaveat")));

    QWidget page;
    auto* prickly =
        new HarvestUseCard(QStringLiteral("Prickly pear"), {OutputKind::produce}, &page, container.get());
    page.show();
    EXPECT_FALSE(prickly->isVisible());
    prickly->setCropName(QStringLiteral("Elderberry"));
    EXPECT_TRUE(prickly->isVisible());
    EXPECT_EQ(textsOf(prickly, "harvestUseSubtitle"), QStringList{QStringLiteral("2 sourced options")});
    EXPECT_EQ(textsOf(prickly, "harvestUseMethodHeading"), (QStringList{"Storing", "Jams and jellies"}));
}

// The place's country steers the sources note and the authority row, whatever the tiers.
TEST_F(HarvestUseCardTest, AKnownCountryOtherThanTheUsGetsItsAuthority) {
    addPlace(db(), QStringLiteral("home"));
    db().execute(QStringLiteral(
        "UPDATE properties SET country_code = 'ca', latitude = 45.4, longitude = -75.7 WHERE id = 'home'"));
    setActivePlace(*container, QStringLiteral("home"));
    HarvestUseCard eggs(std::nullopt, {OutputKind::egg}, nullptr, container.get());
    ASSERT_TRUE(pumpUntil(
        [&] { return eggs.findChild<QWidget*>(QStringLiteral("harvestUseAuthority")) != nullptr; }));
    const QStringList texts = [&] {
        QStringList out;
        for (const QLabel* l : eggs.findChildren<QLabel*>())
            out << l->text();
        return out;
    }();
    EXPECT_TRUE(texts.contains(QStringLiteral("Guidance for your country: Health Canada")));
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& t) {
        return t.startsWith(QLatin1String("These methods come from US food-safety authorities"));
    }));
    HarvestUseCard hive(std::nullopt, {OutputKind::honey, OutputKind::beeswax}, nullptr, container.get());
    ASSERT_TRUE(pumpUntil(
        [&] { return hive.findChild<QWidget*>(QStringLiteral("harvestUseAuthority")) != nullptr; }));
    EXPECT_FALSE(hive.findChild<QWidget*>(QStringLiteral("harvestUseSourcesCaveat")));
}

TEST_F(HarvestUseCardTest, SourceLinksNameTheirSourcesAndOpenOnlyWebPages) {
    EXPECT_EQ(SourceRef(QStringLiteral("https://www.example.org/a")).label, QStringLiteral("example.org"));
    EXPECT_EQ(SourceRef(QStringLiteral("https://example.org/a"), QStringLiteral("Given")).label,
              QStringLiteral("Given"));

    SourceLinks two({SourceRef(QStringLiteral("https://a.example/guide"), QStringLiteral("A")),
                     SourceRef(QStringLiteral("https://b.example/guide"), QStringLiteral("B"))});
    const QString twoText = two.findChild<QLabel*>(QStringLiteral("sourceLinksLine"))->text();
    EXPECT_TRUE(twoText.contains(QLatin1String("Sources: ")));
    EXPECT_TRUE(twoText.contains(QLatin1String(">A</a>")) && twoText.contains(QLatin1String(">B</a>")));
    SourceLinks one({SourceRef(QStringLiteral("https://a.example/guide"), QStringLiteral("A"))});
    EXPECT_TRUE(one.findChild<QLabel*>(QStringLiteral("sourceLinksLine"))
                    ->text()
                    .contains(QLatin1String("Source: ")));
    // A publisher's home page is no citation for the advice; it says so.
    SourceLinks home({SourceRef(QStringLiteral("https://a.example/"), QStringLiteral("A"))});
    EXPECT_TRUE(home.findChild<QLabel*>(QStringLiteral("sourceLinksLine"))
                    ->text()
                    .contains(QLatin1String(">General guidance from A</a>")));
    SourceLinks none({});
    EXPECT_TRUE(none.isHidden());

    // A script address is shown as a name and never handed to the desktop.
    SourceLinks script({SourceRef(QStringLiteral("javascript:alert(1)"), QStringLiteral("Evil"))});
    EXPECT_TRUE(
        script.findChild<QLabel*>(QStringLiteral("sourceLinksLine"))->text().contains(QLatin1String("Evil")));
    EXPECT_FALSE(script.openSource(0));
    Q_EMIT script.findChild<QLabel*>(QStringLiteral("sourceLinksLine"))
        ->linkActivated(QStringLiteral("source:0"));
    EXPECT_TRUE(opens.opened.empty());
    Q_EMIT two.findChild<QLabel*>(QStringLiteral("sourceLinksLine"))
        ->linkActivated(QStringLiteral("source:1"));
    ASSERT_EQ(opens.opened.size(), 1u);
    EXPECT_EQ(opens.opened.front(), QUrl(QStringLiteral("https://b.example/guide")));
}

} // namespace
} // namespace vd
