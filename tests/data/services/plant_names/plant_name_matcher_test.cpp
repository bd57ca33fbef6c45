/*
 * Runs the name matcher against one small fixed catalogue and checks the crop name, variety, latin
 * name, tier and candidate list that come back for typed text. A table drives the split of typed
 * text into crop and variety, and the later tests look closer at the ranking, the sources of a
 * latin name, an empty catalogue and the static word helpers. The order of the catalogue is part
 * of the expectations, because crops with equal scores are listed in that order.
 */
#include "data/services/plant_names/public/plant_name_matcher.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// A null latin name becomes nullopt and not an empty string, so a crop without one cannot be
// confused with one whose latin name is blank.
MatchableCrop matchable(const char* id, const char* name, const char* latin = nullptr) {
    return {QString::fromLatin1(id), QString::fromLatin1(name),
            latin ? std::optional<QString>(QString::fromLatin1(latin)) : std::nullopt, true};
}

// The catalogue every case below is matched against, in this order.
PlantNameMatcher catalogue() {
    // Several names overlap on purpose of the cases: Cherry Tomato contains Tomato and Sweet
    // Potato contains Potato, so a typed name can have more than one plausible crop. Adding a crop
    // close to these can change the candidate counts and places checked below.
    return PlantNameMatcher(
        {matchable("tom", "Tomato", "Solanum lycopersicum"), matchable("cher", "Cherry Tomato"),
         matchable("zuc", "Zucchini"), matchable("swp", "Sweet Potato"), matchable("pot", "Potato"),
         matchable("pep", "Pepper"), matchable("bean", "Bean"), matchable("pea", "Pea"),
         matchable("let", "Lettuce"), matchable("sca", "Scallion"), matchable("aru", "Arugula")});
}

// One row of the table: the two typed inputs, then the expected result. A null pointer means the
// value is absent, which differs from a text of blanks.
struct MatchCase {
    const char* typed;
    const char* varietyColumn;
    const char* cropName;
    const char* variety; // nullptr: none
    // Checked apart from the score, since the two do not rise together: Bean Pea is unmatched at
    // 0.9 while Cherry is guessed at 0.75.
    MatchTier tier;
    const char* bestId; // nullptr: no candidate
    // Not read when bestId is null, because the loop moves on before it compares scores.
    double bestScore;
};

// Keeps null apart from blank text, so the row with a column of three blanks really hands the
// matcher a column that is present but holds nothing.
std::optional<QString> text(const char* s) {
    return s ? std::optional<QString>(QString::fromUtf8(s)) : std::nullopt;
}

TEST(PlantNameMatcherTest, TypedNamesGiveTheirCropTierAndVariety) {
    // The misspelling scores agree with one minus the edits over the longer length: Lettuse has
    // one wrong letter of seven, giving 6/7, and Roma turns into Tomato in three edits over six
    // letters, giving 0.5. Bean Pea fits two crops equally well, so neither is chosen and the
    // typed text stays as the crop name, though bean still leads the candidates.
    const MatchCase cases[] = {
        {"Courgette", nullptr, "Zucchini", nullptr, MatchTier::matched, "zuc", 1.0},
        // The whole text is another name of the crop: no variety is split off it.
        {"Spring Onion", nullptr, "Scallion", nullptr, MatchTier::matched, "sca", 1.0},
        {"Tomatoes", nullptr, "Tomato", nullptr, MatchTier::matched, "tom", 1.0},
        {"Organic Heirloom Roma Tomato Seeds", nullptr, "Tomato", "Roma", MatchTier::matched, "tom", 0.9},
        {"Tomato - Cherokee Purple", nullptr, "Tomato", "Cherokee Purple", MatchTier::matched, "tom", 0.9},
        {"Tomato (Solanum lycopersicum)", nullptr, "Tomato", nullptr, MatchTier::matched, "tom", 1.0},
        // A latin name alone is the crop; a misspelling of the crop is no variety.
        {"Solanum lycopersicum", nullptr, "Tomato", nullptr, MatchTier::matched, "tom", 1.0},
        {"Sweet Potatoes", nullptr, "Sweet Potato", nullptr, MatchTier::matched, "swp", 1.0},
        // Two words run together are the name written as one.
        {"sweetpotato", nullptr, "Sweet Potato", nullptr, MatchTier::matched, "swp", 1.0},
        {"Cherry", nullptr, "Cherry Tomato", nullptr, MatchTier::guessed, "cher", 0.75},
        {"Lettuse", nullptr, "Lettuce", nullptr, MatchTier::guessed, "let", 6.0 / 7.0},
        {"Roma", nullptr, "Roma", nullptr, MatchTier::unmatched, "tom", 0.5},
        {"Bean Pea", nullptr, "Bean Pea", nullptr, MatchTier::unmatched, "bean", 0.9},
        {"Cucumber", nullptr, "Cucumber", nullptr, MatchTier::unmatched, nullptr, 0},
        {"Cucumber", "Straight Eight", "Cucumber", "Straight Eight", MatchTier::unmatched, nullptr, 0},
        {"Tomato", "Roma", "Tomato", "Roma", MatchTier::matched, "tom", 1.0},
        {"Tomato", "   ", "Tomato", nullptr, MatchTier::matched, "tom", 1.0},
        // A variety column makes the best candidate the crop whatever the tier.
        {"Roma", "San Marzano", "Tomato", "San Marzano", MatchTier::unmatched, "tom", 0.5},
    };
    const PlantNameMatcher matcher = catalogue();
    for (const MatchCase& c : cases) {
        // Names the typed text in a failure, as the checks below are shared by all rows.
        SCOPED_TRACE(c.typed);
        // The latin column is left out for the whole table; it has its own test further down.
        const PlantMatch m = matcher.match(QString::fromUtf8(c.typed), std::nullopt, text(c.varietyColumn));
        EXPECT_EQ(m.cropName, QString::fromUtf8(c.cropName));
        EXPECT_EQ(m.varietyName, text(c.variety));
        EXPECT_EQ(m.tier, c.tier);
        // A row without a candidate ends here, so the lines below may dereference best().
        if (!c.bestId) {
            EXPECT_EQ(m.best(), nullptr);
            continue;
        }
        ASSERT_NE(m.best(), nullptr);
        EXPECT_EQ(m.best()->crop.id, QString::fromLatin1(c.bestId));
        // Scores such as 6/7 have no exact binary form, hence the small tolerance.
        EXPECT_NEAR(m.best()->score, c.bestScore, 1e-9);
    }
}

TEST(PlantNameMatcherTest, CandidatesAreEveryCropAboveTheFloorBestFirst) {
    const PlantNameMatcher matcher = catalogue();
    const PlantMatch tomatoes = matcher.match(QStringLiteral("Tomatoes"));
    // The exact count shows that weaker crops are dropped. Tomato itself comes first, then Cherry
    // Tomato at 0.75, then Potato, which differs from Tomato in two letters of six and so scores
    // 2/3.
    ASSERT_EQ(tomatoes.candidates.size(), 3u);
    EXPECT_EQ(tomatoes.candidates[1].crop.id, QStringLiteral("cher"));
    EXPECT_NEAR(tomatoes.candidates[1].score, 0.75, 1e-9);
    EXPECT_EQ(tomatoes.candidates[2].crop.id, QStringLiteral("pot"));
    EXPECT_NEAR(tomatoes.candidates[2].score, 2.0 / 3.0, 1e-9);

    const PlantMatch sweet = matcher.match(QStringLiteral("Sweet Potatoes"));
    // Further candidates may follow; what counts is that Potato, a whole word of the typed text,
    // comes second behind the full name.
    ASSERT_GE(sweet.candidates.size(), 2u);
    EXPECT_EQ(sweet.candidates[1].crop.id, QStringLiteral("pot"));
    EXPECT_NEAR(sweet.candidates[1].score, 0.9, 1e-9);

    // Equal scores keep the catalogue's order; both are offered.
    const PlantMatch both = matcher.match(QStringLiteral("Bean Pea"));
    ASSERT_GE(both.candidates.size(), 2u);
    EXPECT_EQ(both.candidates[1].crop.id, QStringLiteral("pea"));
}

TEST(PlantNameMatcherTest, LatinNamesComeFromBracketsTheNameOrTheColumn) {
    const PlantNameMatcher matcher = catalogue();
    EXPECT_EQ(matcher.match(QStringLiteral("Tomato (Solanum lycopersicum)")).latinName,
              QStringLiteral("Solanum lycopersicum"));
    EXPECT_EQ(matcher.match(QStringLiteral("Solanum lycopersicum")).latinName,
              QStringLiteral("Solanum lycopersicum"));
    // Brackets that hold no binomial give none, and leave the name.
    const PlantMatch note = matcher.match(QStringLiteral("Tomato (from Anna)"));
    EXPECT_EQ(note.latinName, std::nullopt);
    EXPECT_EQ(note.cropName, QStringLiteral("Tomato"));
    // The column wins over the name and matches by latin name alone.
    const PlantMatch column =
        matcher.match(QStringLiteral("Love apple"), QStringLiteral("  Solanum lycopersicum "));
    // The blanks around the column's text are trimmed off.
    EXPECT_EQ(column.latinName, QStringLiteral("Solanum lycopersicum"));
    ASSERT_NE(column.best(), nullptr);
    EXPECT_EQ(column.best()->crop.id, QStringLiteral("tom"));
    EXPECT_DOUBLE_EQ(column.best()->score, 1.0);
}

TEST(PlantNameMatcherTest, AnEmptyCatalogueTitleCasesTheName) {
    // The matcher is a temporary that is gone after this statement, so the result has to stand on
    // its own. The double blank in the input also collapses to one in the title-cased name.
    const PlantMatch m = PlantNameMatcher({}).match(QStringLiteral("green  zebra tomato"));
    EXPECT_EQ(m.tier, MatchTier::unmatched);
    EXPECT_EQ(m.cropName, QStringLiteral("Green Zebra Tomato"));
    EXPECT_TRUE(m.candidates.empty());
}

TEST(PlantNameMatcherTest, WordsAreNormalisedTheSameOnBothSides) {
    // The endings are treated differently: ies becomes y, oes and sses lose es, a plain s is
    // dropped and a double s stays. Length matters too: peas with four letters becomes pea, while
    // gas with three is left alone.
    EXPECT_EQ(PlantNameMatcher::singularize(QStringLiteral("berries")), QStringLiteral("berry"));
    EXPECT_EQ(PlantNameMatcher::singularize(QStringLiteral("tomatoes")), QStringLiteral("tomato"));
    EXPECT_EQ(PlantNameMatcher::singularize(QStringLiteral("grasses")), QStringLiteral("grass"));
    EXPECT_EQ(PlantNameMatcher::singularize(QStringLiteral("beans")), QStringLiteral("bean"));
    EXPECT_EQ(PlantNameMatcher::singularize(QStringLiteral("cress")), QStringLiteral("cress"));
    EXPECT_EQ(PlantNameMatcher::singularize(QStringLiteral("peas")), QStringLiteral("pea"));
    EXPECT_EQ(PlantNameMatcher::singularize(QStringLiteral("gas")), QStringLiteral("gas"));
    // With the second argument left at its default, F1 and Seeds are dropped as words that do not
    // name the plant, and the apostrophe becomes a blank.
    EXPECT_EQ(PlantNameMatcher::normalize(QStringLiteral("Piment d'Espelette F1 Seeds")),
              QStringLiteral("piment d espelette"));
    // Accents come off: "jalapeño" is typed "jalapeno" as often as not.
    EXPECT_EQ(PlantNameMatcher::normalize(QStringLiteral("Crème Brûlée"), false),
              QStringLiteral("creme brulee"));
    // Another name for a crop is replaced inside a longer text, and passing false keeps a word
    // such as Mix.
    EXPECT_EQ(PlantNameMatcher::normalize(QStringLiteral("Lady Finger Mix"), false),
              QStringLiteral("okra mix"));
    // Two empty texts have no length to divide by, so the answer of 1 for equal texts is pinned
    // here.
    EXPECT_EQ(PlantNameMatcher::similarity(QString(), QString()), 1.0);
    EXPECT_EQ(PlantNameMatcher::similarity(QStringLiteral("a"), QString()), 0.0);
}

} // namespace
} // namespace vd
