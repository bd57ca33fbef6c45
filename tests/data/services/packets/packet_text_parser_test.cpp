/*
 * Checks how recognized packet lines become a guess at crop, variety and days to maturity. The
 * crop is matched against a catalogue by words and line height; the variety is then sought below
 * the chosen crop line, and the days are read from the text. Where the guess is wrong, the user
 * can still choose from the ordered candidate names. The tests cover the whole guess first, then
 * its choices and helpers one at a time, mostly as tables of cases.
 */
#include "data/services/packets/public/packet_text_parser.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// A packet line at `top`, `height` high and 200 px wide.
OcrLine line(const char* text, double top, double height, double width = 200) {
    return {QString::fromUtf8(text), top, height, width};
}

// The id is derived from the name, so two crops with different names also have different ids. The
// flag marks a preset crop as opposed to one the user added, which matters when two crops match
// equally well.
MatchableCrop crop(const char* name, bool preset) {
    return {QStringLiteral("id-") + QString::fromUtf8(name), QString::fromUtf8(name), std::nullopt, preset};
}

TEST(PacketTextParser, ReadsCropVarietyAndDaysOfAPacketFront) {
    const std::vector<OcrLine> packet{
        line("Burpee Seed Company", 10, 20),
        line("Tomato", 50, 60),
        line("Roma", 120, 30),
        line("Days to maturity: 80 days", 170, 20),
    };
    const PacketGuess guess = guessPacket(packet, {crop("Pepper", true), crop("Tomato", true)});
    EXPECT_EQ(guess.crop, QStringLiteral("Tomato"));
    EXPECT_EQ(guess.variety, QStringLiteral("Roma"));
    EXPECT_EQ(guess.daysToMaturity, 80);
    // Candidates run from the tallest line down: Tomato at 60, Roma at 30, the company line at 20.
    // The days line is also 20 high but counts as a label, so it comes last.
    EXPECT_EQ(guess.candidates, (QStringList{QStringLiteral("Tomato"), QStringLiteral("Roma"),
                                             QStringLiteral("Burpee Seed Company"),
                                             QStringLiteral("Days to maturity: 80 days")}));
}

TEST(PacketTextParser, ChoosesTheCropLine) {
    struct Case {
        const char* what;
        std::vector<OcrLine> lines;
        std::vector<MatchableCrop> catalog;
        std::optional<QString> crop;
        std::optional<QString> variety;
    };
    const std::vector<Case> cases{
        {"a preset crop wins a tie with a user crop keyed alike",
         {line("Tomato", 40, 50)},
         {crop("Tomatoes", false), crop("Tomato", true)},
         QStringLiteral("Tomato"),
         std::nullopt},
        {"a preset crop keeps a tie against a later user crop",
         {line("Tomato", 40, 50)},
         {crop("Tomato", true), crop("Tomatoes", false)},
         QStringLiteral("Tomato"),
         std::nullopt},
        {"between two user crops keyed alike the first stays",
         {line("Tomato", 40, 50)},
         {crop("Tomatoes", false), crop("Tomato", false)},
         QStringLiteral("Tomatoes"),
         std::nullopt},
        {"modifier words do not key a crop",
         {line("Pepper", 40, 50), line("California Wonder", 100, 30)},
         {crop("Sweet Pepper", true)},
         QStringLiteral("Sweet Pepper"),
         QStringLiteral("California Wonder")},
        {"the head noun is found inside a longer line",
         {line("Bodacious Sweet Corn", 40, 50)},
         {crop("Sweet Corn", true)},
         QStringLiteral("Sweet Corn"),
         std::nullopt},
        {"a full match beats a partial one on a taller line",
         {line("Cherry Plum", 10, 90), line("Cherry Tomato", 120, 40)},
         {crop("Cherry Tomato", true)},
         QStringLiteral("Cherry Tomato"),
         std::nullopt},
        {"at equal scores the taller line wins",
         {line("Basil", 10, 20), line("Genovese", 40, 20), line("Basil", 80, 60),
          line("Large Leaf", 150, 20)},
         {crop("Basil", true)},
         QStringLiteral("Basil"),
         QStringLiteral("Large Leaf")},
        {"no shared word: neither crop nor variety",
         {line("Fancy Mix", 10, 50), line("Grow your own", 80, 20)},
         {crop("Tomato", true)},
         std::nullopt,
         std::nullopt},
        {"a brand line below is skipped for the next one",
         {line("Carrot", 10, 60), line("Seed Company", 80, 20), line("Danvers", 110, 20)},
         {crop("Carrot", true)},
         QStringLiteral("Carrot"),
         QStringLiteral("Danvers")},
        {"a line naming a preset crop is no variety",
         {line("Tomato", 10, 60), line("Roma Tomato", 80, 20), line("Roma", 110, 20)},
         {crop("Tomato", true)},
         QStringLiteral("Tomato"),
         QStringLiteral("Roma")},
        {"only lines below the crop line give the variety",
         {line("Heirloom Brandywine", 10, 20), line("Tomato", 60, 60)},
         {crop("Tomato", true)},
         QStringLiteral("Tomato"),
         std::nullopt},
    };
    for (const auto& c : cases) {
        const PacketGuess guess = guessPacket(c.lines, c.catalog);
        EXPECT_EQ(guess.crop, c.crop) << c.what;
        EXPECT_EQ(guess.variety, c.variety) << c.what;
        // Even without a crop there must be names to offer, so that the user can pick one.
        EXPECT_FALSE(guess.candidates.isEmpty()) << c.what;
    }
}

TEST(PacketTextParser, ReadsDaysToMaturity) {
    struct Case {
        const char* text;
        std::optional<int> days;
    };
    // A range gives its larger end, even when written backwards as 75-60. Figures for germinating,
    // sprouting or emerging are passed over, also when they come first. A figure tied to harvest
    // beats an earlier bare one, so 75 wins over 65; between two bare figures the first counts. A
    // figure as high as 500 is not taken for days to maturity.
    const std::vector<Case> cases{
        {"Days to maturity: 80 days", 80},
        {"Germination: 7-14 days\nMaturity: 70-80 days", 80},
        {"Days to germination: 7-14 days\nDays to maturity: 70-80 days", 80},
        {"Ready in 60 to 75 days", 75},
        {"Sprouts in 7 days", std::nullopt},
        {"Emerges in 21 days", std::nullopt},
        {"65 days\nHarvest in 75 days", 75},
        {"65 days\n90 days", 65},
        {"Germinates in 10-20 days", std::nullopt},
        {"Lasts 500 days", std::nullopt},
        {"75-60 days", 75},
        {"No figures here", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(extractDaysToMaturity(QString::fromUtf8(c.text)), c.days) << c.text;
}

TEST(PacketTextParser, TellsLabelsFromNames) {
    struct Case {
        const char* line;
        bool label;
    };
    // A word like "Sow" is a label alone or with a measure such as 1/4 inch, but "Sow in spring"
    // is not. A day count is a label when it fills the line; with a name in front, as in "Roma 75
    // days", the line is kept as a possible name.
    const std::vector<Case> cases{
        {"65 days", true},
        {"  65 Days ", true},
        {"Sow", true},
        {"Harvest: late summer", true},
        {"Sow 1/4 inch deep", true},
        {"Plant spacing 18\"", true},
        {"Net Wt. 2g", false},
        {"Net wt 2g", true},
        {"Sow in spring", false},
        {"Waterproof", false},
        {"Tomato", false},
        {"Roma 75 days", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isLikelyPacketLabel(QString::fromUtf8(c.line)), c.label) << c.line;
}

TEST(PacketTextParser, OrdersCandidatesLabelsLast) {
    // The single letter and the bare number are dropped although they are the tallest. Lacinato
    // and Kale are both 40 high, so the upper one, at 20, goes first. "65 days" is 80 high but
    // still ends up behind the small print, because labels follow all names.
    const std::vector<OcrLine> lines{
        line("65 days", 5, 80),       line("x", 20, 90),    line("12", 30, 90),
        line("Small print", 300, 10), line("Kale", 60, 40), line("Lacinato", 20, 40),
    };
    EXPECT_EQ(nameCandidates(lines), (QStringList{QStringLiteral("Lacinato"), QStringLiteral("Kale"),
                                                  QStringLiteral("Small print"), QStringLiteral("65 days")}));
    EXPECT_TRUE(nameCandidates({}).isEmpty());
    // Without lines there is nothing to match, so the catalogue alone must not lead to a guess.
    EXPECT_EQ(guessPacket({}, {crop("Kale", true)}), PacketGuess{});
}

} // namespace
} // namespace vd
