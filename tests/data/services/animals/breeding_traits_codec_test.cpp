/*
 * Checks how breeding traits of birds and livestock are read from stored JSON text and written
 * back. Decoding is tolerant of older keys, numbers in place of names and wrongly typed values,
 * while encoding writes one settled form. What cannot be read is carried along so that saving does
 * not lose it. The tests mostly compare the text after a round trip, then cover the edits: setting
 * or clearing a field, changing several at once and applying the edit form.
 */
#include "data/services/animals/public/bird_breeding_traits.h"
#include "data/services/animals/public/livestock_breeding_traits.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// Decodes and encodes with no edit between, so a difference from the stored text comes from the
// codec alone.
std::optional<QString> birdRoundTrip(const char* text) {
    return BirdBreedingTraits::decode(QString::fromUtf8(text)).encode();
}

TEST(BreedingTraitsCodec, EmptyTextsReadEmptyAndAreWrittenAsNull) {
    // An absent value, an empty text and an empty object all mean no traits, and all are written
    // as nothing rather than as "{}".
    for (const std::optional<QString>& text :
         {std::optional<QString>(), std::optional(QString()), std::optional(QStringLiteral("{}"))}) {
        EXPECT_TRUE(BirdBreedingTraits::decode(text).isEmpty());
        EXPECT_FALSE(BirdBreedingTraits::decode(text).encode());
        EXPECT_TRUE(LivestockBreedingTraits::decode(text).isEmpty());
        EXPECT_FALSE(LivestockBreedingTraits::decode(text).encode());
        EXPECT_TRUE(BirdBreedingTraits::tryDecode(text)) << "readable";
    }
    // Valid JSON that is not an object counts as unreadable, just like broken text. decode hides
    // this behind empty traits; only tryDecode tells it apart from a record that has none, so use
    // that where overwriting would lose the stored text.
    for (const char* text : {"[1,2]", "12", "not json", "{\"a\":"}) {
        EXPECT_TRUE(BirdBreedingTraits::decode(QString::fromLatin1(text)).isEmpty()) << text;
        EXPECT_FALSE(BirdBreedingTraits::tryDecode(QString::fromLatin1(text))) << text;
        EXPECT_FALSE(LivestockBreedingTraits::tryDecode(QString::fromLatin1(text))) << text;
    }
}

TEST(BreedingTraitsCodec, BirdFieldsReadTolerantlyAndWriteInTheirForm) {
    struct Case {
        const char* stored;
        const char* written; // nullptr: nothing
    };
    // The older key weight4moLb is used only when weight4MoLb is missing or unreadable: 13 beats
    // 12, but "heavy" gives way to 12. Broodiness numbers become names, with 9 ending at the top
    // level, frequent. Unknown keys come first in their stored order and known fields follow in a
    // fixed one, so eggColor is written before heritage even though it was stored after it.
    const Case cases[] = {
        {R"({"weight4moLb":14})", R"({"weight4MoLb":14.0})"},
        {R"({"weight4MoLb":"heavy","weight4moLb":12})", R"({"weight4MoLb":12.0})"},
        {R"({"weight4MoLb":13,"weight4moLb":12})", R"({"weight4MoLb":13.0})"},
        {R"({"broodiness":3})", R"({"broodiness":"yearly"})"},
        {R"({"broodiness":"3"})", R"({"broodiness":"yearly"})"},
        {R"({"broodiness":3.0})", R"({"broodiness":"yearly"})"},
        {R"({"broodiness":0})", R"({"broodiness":"none"})"},
        {R"({"broodiness":9})", R"({"broodiness":"frequent"})"},
        {R"({"broodiness":2})", R"({"broodiness":"occasional"})"},
        // Unreadable values are kept as stored until their field is set.
        {R"({"broodiness":"Yearly"})", R"({"broodiness":"Yearly"})"},
        {R"({"temperament":4.7})", R"({"temperament":4})"},
        {R"({"temperament":" 4 "})", R"({"temperament":4})"},
        {R"({"coldHardy":"true","heatHardy":1})", R"({"coldHardy":"true","heatHardy":1})"},
        {R"({"legColor":""})", nullptr},
        {R"({"legColor":" slate "})", R"({"legColor":" slate "})"},
        {R"({"combType":null})", nullptr},
        {R"({"weightLb":12.0})", R"({"weightLb":12.0})"},
        {R"({"zzz":[1,2],"combType":"pea","aaa":{"b":1}})",
         R"({"zzz":[1,2],"aaa":{"b":1},"combType":"pea"})"},
        {R"({"heritage":true,"eggColor":"blue","x":1.50})", R"({"x":1.5,"eggColor":"blue","heritage":true})"},
        {R"({"legColor":"grün"})", R"({"legColor":"grün"})"},
    };
    for (const Case& c : cases) {
        // Both sides are compared as text, so key order and number form count too: 14 for a weight
        // must come back as 14.0.
        const auto written = birdRoundTrip(c.stored);
        if (!c.written)
            EXPECT_FALSE(written) << c.stored;
        else
            EXPECT_EQ(written, QString::fromUtf8(c.written)) << c.stored;
    }
    const auto traits =
        BirdBreedingTraits::decode(QStringLiteral(R"({"broodiness":"Yearly","temperament":"x"})"));
    // "Yearly" with a capital is not a known level, so the field reads as absent although its text
    // is still held for writing.
    EXPECT_FALSE(traits.broodiness);
    EXPECT_EQ(traits.withBroodiness(BroodinessLevel::yearly).encode(),
              QStringLiteral(R"({"broodiness":"yearly","temperament":"x"})"))
        << "setting the field replaces what it could not read";
}

TEST(BreedingTraitsCodec, LivestockFieldsReadTolerantlyAndWriteInTheirForm) {
    struct Case {
        const char* stored;
        const char* written;
    };
    // Resistance scores shrink to three names: 5 is resistant, 3 moderate, and 1 and 0 both
    // susceptible. Yields and percentages are written with a decimal part, so 4 becomes 4.0, while
    // a number of lambs is whole, so 2.0 becomes 2.
    const Case cases[] = {
        {R"({"parasiteResistance":5})", R"({"parasiteResistance":"resistant"})"},
        {R"({"parasiteResistance":3})", R"({"parasiteResistance":"moderate"})"},
        {R"({"parasiteResistance":1})", R"({"parasiteResistance":"susceptible"})"},
        {R"({"parasiteResistance":0})", R"({"parasiteResistance":"susceptible"})"},
        {R"({"parasiteResistance":"moderate"})", R"({"parasiteResistance":"moderate"})"},
        {R"({"parasiteResistance":"Moderate"})", R"({"parasiteResistance":"Moderate"})"},
        {R"({"milkYieldGalPerDay":"1.5"})", R"({"milkYieldGalPerDay":1.5})"},
        {R"({"typicalLambs":2.0,"butterfatPct":4})", R"({"butterfatPct":4.0,"typicalLambs":2})"},
        {R"({"fiberType":"dualPurpose"})", R"({"fiberType":"dualPurpose"})"},
        {R"({"combType":"pea","polled":true})", R"({"combType":"pea","polled":true})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LivestockBreedingTraits::decode(QString::fromUtf8(c.stored)).encode(),
                  QString::fromUtf8(c.written))
            << c.stored;
    // Enum names must match in full: "dual" is not taken as short for dualPurpose.
    EXPECT_FALSE(LivestockBreedingTraits::decode(QStringLiteral(R"({"fiberType":"dual"})")).fiberType);
    EXPECT_FALSE(LivestockBreedingTraits::decode(QStringLiteral(R"({"color":""})")).encode());
    const auto resistance =
        LivestockBreedingTraits::decode(QStringLiteral(R"({"parasiteResistance":"Moderate"})"));
    EXPECT_FALSE(resistance.parasiteResistance);
    // Setting the field drops the held "Moderate", so the key appears once, with the new value.
    EXPECT_EQ(resistance.withParasiteResistance(ParasiteResistanceLevel::moderate).encode(),
              QStringLiteral(R"({"parasiteResistance":"moderate"})"));
}

TEST(BreedingTraitsCodec, ClearingThePlanOfPlanOnlyTraitsWritesNull) {
    const auto bird = BirdBreedingTraits::decode(QStringLiteral(R"({"feedingPlan":"chickenMeat"})"));
    EXPECT_EQ(bird.feedingPlan, QStringLiteral("chickenMeat"));
    // With its last trait gone the record is written as nothing, not as an empty object.
    EXPECT_FALSE(bird.withFeedingPlan(std::nullopt).encode());
    EXPECT_TRUE(bird.withFeedingPlan(std::nullopt).isEmpty());
    const auto animal =
        LivestockBreedingTraits::decode(QStringLiteral(R"({"feedingPlan":"goatMeat","z":1})"));
    // Here the unknown key z remains, so clearing the plan still leaves something to write.
    EXPECT_EQ(animal.withFeedingPlan(std::nullopt).encode(), QStringLiteral(R"({"z":1})"));
    EXPECT_EQ(animal.withFeedingPlan(QStringLiteral("goatDairy")).encode(),
              QStringLiteral(R"({"z":1,"feedingPlan":"goatDairy"})"));
    // copyWith: a present none clears, an absent change keeps.
    const auto colour =
        BirdBreedingTraits::decode(QStringLiteral(R"({"legColor":"yellow","heritage":true})"));
    // The change is an optional within an optional: the outer one says that the field changes, the
    // inner one holds the new value. An empty inner value clears legColor, while heritage, not
    // named at all, is kept.
    EXPECT_EQ(colour.copyWith({.legColor = std::optional<QString>()}).encode(),
              QStringLiteral(R"({"heritage":true})"));
    // False is a real value and is written; it does not clear the field.
    EXPECT_EQ(colour.copyWith({.heritage = std::optional(false)}).encode(),
              QStringLiteral(R"({"legColor":"yellow","heritage":false})"));
}

// The form replaces the fields it shows, so a blank there clears what could be read. The plan and
// unknown keys such as note are not the form's to clear. A value that could not be read would look
// blank to the user, so its blank must not erase it: "lots" survives, while the readable polled
// goes.
TEST(BreedingTraitsCodec, TheEditFormKeepsThePlanExtrasAndUntouchedUnreadKeys) {
    const auto stored = LivestockBreedingTraits::decode(
        QStringLiteral(R"({"note":"x","marbling":"lots","polled":false,"feedingPlan":"goatMeat"})"));
    LivestockBreedingTraits form;
    form.butterfatPct = 4.5;
    EXPECT_EQ(stored.withFormTraits(form).encode(),
              QStringLiteral(R"({"note":"x","butterfatPct":4.5,"marbling":"lots","feedingPlan":"goatMeat"})"))
        << "the blanked polled is cleared; the unread marbling stays";
}

TEST(BreedingTraitsCodec, TraitFieldsByKind) {
    EXPECT_EQ(traitFieldsFor(PoultryKind::chicken).size(), 9u);
    // Compared as a list, so the order of the fields is fixed as well as their choice.
    EXPECT_EQ(traitFieldsFor(PoultryKind::guineaFowl),
              (std::vector<BirdTraitField>{BirdTraitField::temperament, BirdTraitField::coldHardy,
                                           BirdTraitField::heatHardy}));
    EXPECT_EQ(
        traitFieldsFor(LivestockKind::other),
        (std::vector<LivestockTraitField>{LivestockTraitField::purpose, LivestockTraitField::coatType}));
}

} // namespace
} // namespace vd
