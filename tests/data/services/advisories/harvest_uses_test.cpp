#include "data/services/advisories/public/harvest_uses.h"
#include "platform/asset_folder.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QFile>

namespace vd {
namespace {

QStringList titles(const std::vector<HarvestUse>& uses) {
    QStringList out;
    for (const HarvestUse& u : uses)
        out << u.title;
    return out;
}

TEST(HarvestUses, CropNamesFindTheirRowsInCatalogueOrder) {
    const QStringList asparagus{"Asparagus, spears or pieces", "Freezing asparagus", "Pickled asparagus"};
    const QStringList tomato{"Crushed tomatoes",
                             "Whole or halved tomatoes (packed in water)",
                             "Standard tomato sauce",
                             "Tomato acidification directions",
                             "Freezing tomatoes",
                             "Freezing green tomatoes",
                             "Kosher style dill green tomato pickles",
                             "Tomato jam (spiced) with pectin",
                             "Tomato marmalade"};
    struct Case {
        const char* crop;
        QStringList expected;
    };
    const Case cases[] = {
        {"Asparagus", asparagus},
        {"asparagus (Mary Washington)", asparagus},
        {"Jerusalem artichoke", {"Artichoke (Jerusalem) pickles"}},
        {"Globe artichoke", {"Freezing artichokes"}},
        {"Hyacinth bean", {}},
        {"Mung beans", {}},
        {"Green beans",
         {QString::fromUtf8("Beans, snap and Italian \u2014 green and wax"),
          "Freezing beans: green, snap, or wax", "Dilled beans"}},
        {"Prickly Pear", {}},
        {"prickly-pear", {}},
        {"  PRICKLY   PEAR ", {}},
        {"Tomato", tomato},
        {"Green tomato", tomato},
        // Cherry canning adds no acid and tomatoes need it: a cherry tomato gets the tomato rows only.
        {"Cherry tomato", tomato},
        {"Basil", {"Freezing fresh herbs", "Drying herbs", "Freezing pesto"}},
        {"Elderberry", {"Elderberries the safe way", "Safe elderberry jelly recipe for canning"}},
        {"Flowering kale", {}},
        {"Fowering kale", {}},
        {"?!", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(titles(harvestUsesForCrop(QString::fromUtf8(c.crop))), c.expected) << c.crop;

    const QStringList asianPear = titles(harvestUsesForCrop(QStringLiteral("Asian pear")));
    EXPECT_TRUE(asianPear.contains(QStringLiteral("Pears, Asian")));
    EXPECT_TRUE(asianPear.contains(QStringLiteral("Freezing pears")));
    const std::vector<HarvestUse> apple = harvestUsesForCrop(QStringLiteral("Apple"));
    ASSERT_EQ(apple.size(), 9u);
    EXPECT_EQ(apple.back().title, QStringLiteral("Fruit leathers"));
    EXPECT_EQ(apple.back().method, UseMethod::drying);
    const std::vector<HarvestUse> elder = harvestUsesForCrop(QStringLiteral("Elderberry"));
    EXPECT_EQ(elder.front().method, UseMethod::storing);
    EXPECT_EQ(elder.front().site, SourceSite::umnExtension);
    EXPECT_EQ(elder.back().method, UseMethod::jamsJellies);
}

TEST(HarvestUses, KeywordsMatchWholeWords) {
    EXPECT_TRUE(cropMatchesKey(QStringLiteral("Green Beans"), QStringLiteral("beans")));
    EXPECT_FALSE(cropMatchesKey(QStringLiteral("Green Beans"), QStringLiteral("bean")));
    EXPECT_TRUE(cropMatchesKey(QStringLiteral("Sweet corn (Golden Bantam)"), QStringLiteral("sweet corn")));
    EXPECT_FALSE(cropMatchesKey(QStringLiteral("Popcorn"), QStringLiteral("corn")));
    EXPECT_FALSE(cropMatchesKey(QStringLiteral("Corn"), QStringLiteral("!!")));
}

TEST(HarvestUses, OutputsAndTheCountryRules) {
    EXPECT_EQ(titles(harvestUsesForOutputs({OutputKind::egg})),
              (QStringList{"Storing eggs safely", "Pickled eggs"}));
    EXPECT_EQ(titles(harvestUsesForOutputs({OutputKind::honey, OutputKind::beeswax})),
              (QStringList{"Processing and using beeswax", "Making products with honey"}));
    EXPECT_TRUE(harvestUsesForOutputs({OutputKind::produce}).empty());
    EXPECT_TRUE(needsPreservationCaveat(harvestUsesForOutputs({OutputKind::egg})));
    EXPECT_FALSE(needsPreservationCaveat(harvestUsesForOutputs({OutputKind::honey, OutputKind::beeswax})));

    for (const auto& [code, nonUs] :
         std::vector<std::pair<std::optional<QString>, bool>>{{std::nullopt, false},
                                                              {QString(), false},
                                                              {"US", false},
                                                              {"us", false},
                                                              {"ca", true},
                                                              {"CA", true}})
        EXPECT_EQ(isKnownNonUsCountry(code), nonUs) << code.value_or("<none>").toStdString();
    EXPECT_EQ(nationalAuthorityFor(QStringLiteral("gb"))->name, QStringLiteral("Food Standards Agency"));
    EXPECT_TRUE(nationalAuthorityFor(QStringLiteral("ca"))->link.startsWith(QLatin1String("https://")));
    EXPECT_FALSE(nationalAuthorityFor(QStringLiteral("US")));
    EXPECT_FALSE(nationalAuthorityFor(std::nullopt));
}

// The catalogue as shipped: the counts, the NCHFP paths in their method's section, the look-alikes.
TEST(HarvestUses, TheCatalogueHoldsItsRows) {
    EXPECT_EQ(harvestUseOutputEntries().size(), 4u);
    const std::vector<HarvestUse>& crops = harvestUseCropEntries();
    ASSERT_EQ(crops.size(), 195u);
    static const QHash<UseMethod, QString> kSection{
        {UseMethod::canning, "/how/can/"},     {UseMethod::jamsJellies, "/how/make-jam-jelly/"},
        {UseMethod::pickling, "/how/pickle/"}, {UseMethod::fermenting, "/how/ferment/"},
        {UseMethod::freezing, "/how/freeze/"}, {UseMethod::drying, "/how/dry/"}};
    int nchfp = 0;
    for (const HarvestUse& u : crops) {
        EXPECT_EQ(u.output, OutputKind::produce) << u.title.toStdString();
        EXPECT_EQ(u.tier, UseTier::preservation) << u.title.toStdString();
        EXPECT_FALSE(u.keywords.isEmpty()) << u.title.toStdString();
        if (u.site != SourceSite::nchfp)
            continue;
        ++nchfp;
        ASSERT_TRUE(kSection.contains(u.method)) << u.title.toStdString();
        EXPECT_TRUE(u.path.startsWith(kSection.value(u.method)))
            << u.title.toStdString() << " " << u.path.toStdString();
        EXPECT_TRUE(u.path.endsWith(u'/')) << u.path.toStdString();
        EXPECT_EQ(u.path, u.path.toLower()) << u.path.toStdString();
    }
    EXPECT_EQ(nchfp, 193);
    const QStringList& lookAlikes = harvestUseInedibleLookAlikes();
    EXPECT_EQ(QSet<QString>(lookAlikes.begin(), lookAlikes.end()).size(), lookAlikes.size());
    EXPECT_TRUE(lookAlikes.contains(QStringLiteral("flowering kale")));
}

// Every shipped crop name against the uses it gets: a reviewed table, so a keyword that starts
// reaching another crop shows here.
TEST(HarvestUses, ShippedCropNamesGetTheReviewedUses) {
    QFile file(AssetFolder::sourceFolder() + QStringLiteral("/seed/crops.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto top = nlohmann::ordered_json::parse(file.readAll().toStdString());
    QStringList withUses;
    for (const auto& crop : top.at("crops")) {
        const QString name = QString::fromStdString(crop.at("name").get<std::string>());
        if (const auto uses = harvestUsesForCrop(name); !uses.empty())
            withUses << QStringLiteral("%1=%2").arg(name).arg(uses.size());
    }
    // Reviewed, crop by crop: the rows each gets are meant for it. Every other shipped crop gets
    // none (wax gourd, winged and fava beans, pigeon peas and field corn included).
    static const QStringList kReviewed{"Tomato=9",
                                       "Eggplant=1",
                                       "Sweet pepper=4",
                                       "Hot pepper=6",
                                       "Tabasco pepper=4",
                                       "Tomatillo=2",
                                       "Potato=2",
                                       "Sweet potato=2",
                                       "Cucumber=5",
                                       "Armenian cucumber=5",
                                       "Melon=1",
                                       "Watermelon=2",
                                       "Summer squash=3",
                                       "Winter squash=2",
                                       "Pumpkin=3",
                                       "Chayote=1",
                                       "Okra=3",
                                       "Sweet corn=4",
                                       "Popcorn=1",
                                       "Bush bean=3",
                                       "Pole bean=3",
                                       "Lima bean=2",
                                       "Runner bean=3",
                                       "Yardlong bean=3",
                                       "Cowpea (southern pea)=1",
                                       "Peanut=1",
                                       "Pea=2",
                                       "Gherkin (anguria)=1",
                                       "Broccoli=1",
                                       "Broccoli raab (rapini)=1",
                                       "Chinese broccoli (gai lan)=1",
                                       "Brussels sprouts=2",
                                       "Cabbage=2",
                                       "Savoy cabbage=2",
                                       "Napa cabbage=2",
                                       "Cauliflower=2",
                                       "Kale=2",
                                       "Collard greens=2",
                                       "Kohlrabi=1",
                                       "Rutabaga=1",
                                       "Turnip=1",
                                       "Mustard greens=2",
                                       "Artichoke=1",
                                       "Spinach=2",
                                       "Malabar spinach=2",
                                       "New Zealand spinach=2",
                                       "Swiss chard=2",
                                       "Beet=3",
                                       "Carrot=3",
                                       "Parsnip=1",
                                       "Celery=1",
                                       "Hamburg parsley=2",
                                       "Onion=2",
                                       "Garlic=1",
                                       "Softneck garlic=1",
                                       "Serpent garlic=1",
                                       "Elephant garlic=1",
                                       "Basil=3",
                                       "African blue basil=3",
                                       "Holy basil (tulsi)=3",
                                       "Cilantro=2",
                                       "Dill=2",
                                       "Parsley=2",
                                       "Chives=2",
                                       "Mint=3",
                                       "Oregano=2",
                                       "Rosemary=2",
                                       "Sage=2",
                                       "Thyme=2",
                                       "Tarragon=2",
                                       "Apple=9",
                                       "Pear=5",
                                       "Asian pear=6",
                                       "Peach=7",
                                       "Nectarine=2",
                                       "Plum / pluot=8",
                                       "Cherry=5",
                                       "Apricot=5",
                                       "Persimmon=1",
                                       "Fig=5",
                                       "Pomegranate=1",
                                       "Citrus (yuzu / satsuma)=2",
                                       "Blueberry=5",
                                       "Rabbiteye blueberry=5",
                                       "Strawberry=7",
                                       "Raspberry=3",
                                       "Blackberry=5",
                                       "Currant=3",
                                       "Gooseberry=2",
                                       "Elderberry=2",
                                       "Grape=7",
                                       "Muscadine=2",
                                       "Kiwi=1",
                                       "Hardy kiwi=1",
                                       "Rhubarb=3",
                                       "Asparagus=3",
                                       "Date palm=1",
                                       "Mango=2",
                                       "Papaya=1",
                                       "Banana=1",
                                       "Guava=1",
                                       "Avocado=1",
                                       "Mulberry=2",
                                       "Loquat=2",
                                       "Pineapple=3",
                                       "Sunflower=1",
                                       "Oyster mushroom=3",
                                       "Horseradish=1",
                                       "Jerusalem artichoke=1"};
    EXPECT_EQ(withUses.join(u'|').toStdString(), kReviewed.join(u'|').toStdString());
}

} // namespace
} // namespace vd
