#include "data/services/animals/public/animal_feeding_program.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace vd {
namespace {

using A = AnimalFeedingProgram;

TEST(AnimalFeedingProgram, StagesByAge) {
    struct Case {
        A program;
        int weeks;
        const char* label; // nullptr: none
    };
    const Case cases[] = {
        {A::chickenLayer3Stage, 5, "Starter"}, {A::chickenLayer3Stage, 6, "Grower"},
        {A::chickenLayer3Stage, 18, "Layer"},  {A::chickenLayer3Stage, 100, "Layer"},
        {A::pigMarket, 30, "Grower"},          {A::pigMarket, 16, "Grower"},
        {A::cattleBeef, 26, "Grower"},         {A::cattleBeef, 300, "Grower"},
        {A::chickenBreeder, 10, nullptr},      {A::rabbitMeat, 16, "Maintenance"},
        {A::chickenLayer3Stage, -1, nullptr},
    };
    for (const Case& c : cases) {
        const auto stage = stageForAge(c.program, c.weeks);
        if (!c.label) {
            EXPECT_FALSE(stage) << enumName(c.program).toStdString() << " " << c.weeks;
            continue;
        }
        ASSERT_TRUE(stage) << enumName(c.program).toStdString() << " " << c.weeks;
        EXPECT_STREQ(stage->label, c.label) << enumName(c.program).toStdString() << " " << c.weeks;
        EXPECT_FALSE(stage->weightBased);
    }
}

TEST(AnimalFeedingProgram, NamesFeedTypesAndInference) {
    EXPECT_EQ(programByName(QStringLiteral("duckLayer")), A::duckLayer);
    for (const auto& name :
         {std::optional<QString>(), std::optional(QString()), std::optional(QStringLiteral("DuckLayer")),
          std::optional(QStringLiteral("llamaFancy"))})
        EXPECT_FALSE(programByName(name));
    EXPECT_EQ(feedTypesFor(A::chickenLayerCombined),
              (std::vector<AnimalFeedType>{PoultryFeedType::starterGrower, PoultryFeedType::layer}));
    EXPECT_EQ(feedTypesFor(A::goatDairy),
              (std::vector<AnimalFeedType>{LivestockFeedType::milk, LivestockFeedType::creep,
                                           LivestockFeedType::developer}));
    EXPECT_TRUE(feedTypesFor(A::chickenBreeder).empty());
    std::vector<A> all;
    for (const A program : enumValues<A>())
        all.push_back(program);
    EXPECT_EQ(inferProgramForFeed(all, PoultryFeedType::allFlock), A::chickenAllFlock);
    EXPECT_FALSE(inferProgramForFeed(all, PoultryFeedType::layer)) << "several have a layer stage";
    EXPECT_EQ(inferProgramForFeed({A::chickenLayer3Stage, A::chickenMeat}, PoultryFeedType::grower),
              A::chickenLayer3Stage);
    EXPECT_EQ(animalFeedTypeLabel(LivestockFeedType::milk), QStringLiteral("Milk / replacer"));
    EXPECT_EQ(animalFeedTypeLabel(PoultryFeedType::other), QStringLiteral("Other"));
    EXPECT_EQ(programText(A::goatDairy), QStringLiteral("AnimalFeedingProgram.goatDairy"));
}

TEST(AnimalFeedingProgram, SourceLinks) {
    const auto links = [](A program, int stage) {
        return animalSourceUrlsForCitation(QString::fromUtf8(stagesOf(program)[stage].citation));
    };
    // Citation 7 names the veterinary manual too, which has no entry.
    EXPECT_EQ(
        links(A::goatDairy, 0),
        QStringList{QStringLiteral("https://extension.psu.edu/breeding-season-preparations-for-meat-goats")});
    ASSERT_EQ(links(A::chickenLayerCombined, 0).size(), 1);
    // The combined programme cites the extension article, not a feed maker's product page.
    EXPECT_TRUE(links(A::chickenLayerCombined, 0).front().contains(QStringLiteral("extension.org")));
    EXPECT_EQ(
        programSourceUrls(A::sheepMeat),
        (QStringList{QStringLiteral("https://extension.psu.edu/creep-feeding-principles-for-lambs-and-kids"),
                     QStringLiteral("https://www.wormx.info/cowp-safety")}));
    EXPECT_EQ(programSourceUrls(A::goatMeat),
              (QStringList{
                  QStringLiteral("https://extension.psu.edu/breeding-season-preparations-for-meat-goats"),
                  QStringLiteral("https://extension.psu.edu/creep-feeding-principles-for-lambs-and-kids")}));
    EXPECT_TRUE(programSourceUrls(A::chickenBreeder).isEmpty());
    // Every programme with stages cites at least one page, each on https at its publisher.
    const std::pair<const char*, const char*> publishers[] = {
        {"eXtension", "extension.org"},
        {"wormx", "wormx.info"},
        {"NC State", "ncsu.edu"},
        {"Turkey", "psu.edu"},
        {"Mississippi", "msstate.edu"},
        {"MU Extension", "missouri.edu"},
        {"Creep Feeding", "psu.edu"},
        {"Meat Goats", "psu.edu"},
        {"Market Hogs", "psu.edu"},
        {"NDSU", "ndsu.edu"},
        {"USU", "usu.edu"},
    };
    int seen = 0;
    for (const A program : enumValues<A>()) {
        for (const AnimalFeedStage& stage : stagesOf(program)) {
            const QString citation = QString::fromUtf8(stage.citation);
            const QStringList urls = animalSourceUrlsForCitation(citation);
            EXPECT_FALSE(urls.isEmpty()) << stage.citation;
            for (const QString& url : urls) {
                const QUrl parsed(url);
                EXPECT_EQ(parsed.scheme(), QStringLiteral("https")) << url.toStdString();
                bool publisher = false;
                for (const auto& [word, host] : publishers)
                    publisher = publisher || (citation.contains(QString::fromUtf8(word)) &&
                                              parsed.host().endsWith(QString::fromLatin1(host)));
                EXPECT_TRUE(publisher) << url.toStdString() << " for " << stage.citation;
                ++seen;
            }
        }
    }
    EXPECT_GT(seen, 11);
}

TEST(AnimalFeedingProgram, DefaultsByKindPurposeAndSex) {
    EXPECT_EQ(defaultLivestockProgram(LivestockKind::cow, LivestockPurpose::dairy), A::dairyHeifer);
    EXPECT_EQ(defaultLivestockProgram(LivestockKind::cow, std::nullopt), A::cattleBeef);
    EXPECT_EQ(defaultLivestockProgram(LivestockKind::goat, LivestockPurpose::meat), A::goatMeat);
    EXPECT_FALSE(defaultLivestockProgram(LivestockKind::other, std::nullopt));
    EXPECT_EQ(defaultPoultryProgram(PoultryKind::chicken, std::nullopt, BirdSex::rooster),
              A::chickenAllFlock);
    EXPECT_EQ(defaultPoultryProgram(PoultryKind::chicken, PoultryPurpose::meat, BirdSex::hen),
              A::chickenMeat);
    EXPECT_EQ(defaultPoultryProgram(PoultryKind::chicken, std::nullopt, BirdSex::hen), A::chickenLayer3Stage);
    EXPECT_FALSE(defaultPoultryProgram(PoultryKind::guineaFowl, std::nullopt, std::nullopt));
}

TEST(AnimalFeedingProgram, QuailFollowTheirKind) {
    const auto quail = [](const char* breed) {
        return defaultPoultryProgram(PoultryKind::quail, std::nullopt, BirdSex::hen,
                                     breed ? std::optional(QString::fromUtf8(breed)) : std::nullopt);
    };
    EXPECT_EQ(quail("quail-coturnix-quail Coturnix Quail"), A::quailCoturnixLayer);
    EXPECT_EQ(quail("Jumbo Pharaoh"), A::quailCoturnixLayer);
    EXPECT_EQ(quail(" Japanese quail"), A::quailCoturnixLayer);
    EXPECT_EQ(quail("quail-bobwhite-quail Bobwhite Quail"), A::quailBobwhiteLayer);
    // The record cannot tell: no programme, so the keeper is asked to choose one.
    EXPECT_FALSE(quail(nullptr));
    EXPECT_FALSE(quail(" "));
    EXPECT_FALSE(quail("quail-button-quail Button Quail"));
    // A coturnix hen eight weeks old is on layer feed; a bobwhite of that age is still growing.
    const auto coturnix = stageForAge(A::quailCoturnixLayer, 8);
    ASSERT_TRUE(coturnix);
    EXPECT_EQ(std::get<PoultryFeedType>(coturnix->feedType), PoultryFeedType::layer);
    const auto bobwhite = stageForAge(A::quailBobwhiteLayer, 8);
    ASSERT_TRUE(bobwhite);
    EXPECT_EQ(std::get<PoultryFeedType>(bobwhite->feedType), PoultryFeedType::developer);
}

TEST(AnimalFeedingProgram, WarningsNameTheKnownHazards) {
    const auto warnings = [](A program) {
        QString all;
        for (const AnimalFeedStage& stage : stagesOf(program))
            if (stage.warning)
                all += QString::fromUtf8(stage.warning) + u'\n';
        return all;
    };
    EXPECT_TRUE(warnings(A::chickenLayer3Stage).contains(QStringLiteral("~3.5–4.5%")));
    EXPECT_FALSE(warnings(A::chickenLayer3Stage).contains(QStringLiteral("2.5–3.5%")));
    EXPECT_TRUE(warnings(A::duckLayer).contains(QStringLiteral("niacin")));
    EXPECT_TRUE(warnings(A::gooseMeat).contains(QStringLiteral("niacin")));
    EXPECT_TRUE(warnings(A::sheepMeat).contains(QStringLiteral("copper")));
    EXPECT_TRUE(warnings(A::sheepMeat).contains(QStringLiteral("colostrum")));
    for (const A program : {A::goatDairy, A::goatMeat, A::pigMarket, A::cattleBeef, A::dairyHeifer})
        EXPECT_TRUE(warnings(program).contains(QStringLiteral("colostrum")))
            << enumName(program).toStdString();
    EXPECT_TRUE(warnings(A::goatMeat).contains(QStringLiteral("urinary calculi")));
    EXPECT_TRUE(warnings(A::goatDairy).contains(QStringLiteral("urinary calculi")));
    EXPECT_TRUE(warnings(A::sheepMeat).contains(QStringLiteral("urinary calculi")));
    for (const A program : {A::chickenLayer3Stage, A::duckLayer, A::turkeyMeat, A::goatMeat, A::pigMarket,
                            A::rabbitMeat, A::sheepMeat})
        EXPECT_TRUE(warnings(program).contains(QStringLiteral("gradually")))
            << enumName(program).toStdString();
}

} // namespace
} // namespace vd
