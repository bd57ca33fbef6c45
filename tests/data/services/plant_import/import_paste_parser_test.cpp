#include "data/services/plant_import/public/import_paste_parser.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

QStringList names(const std::vector<ParsedImportRow>& rows) {
    QStringList out;
    for (const auto& r : rows)
        out.push_back(r.name);
    return out;
}

TEST(ImportPasteParserTest, APlainListIsOnePlantPerLineAsTyped) {
    EXPECT_EQ(names(parsePastedList(QStringLiteral("Tomato\r\nBasil\n\n   \r  Kale  \n"))),
              (QStringList{QStringLiteral("Tomato"), QStringLiteral("Basil"), QStringLiteral("Kale")}));
    const auto rows = parsePastedList(QStringLiteral("Tomato Roma\nPepper, Jalapeno"));
    EXPECT_EQ(names(rows), (QStringList{QStringLiteral("Tomato Roma"), QStringLiteral("Pepper, Jalapeno")}));
    EXPECT_EQ(rows[1].variety, std::nullopt);
    EXPECT_TRUE(parsePastedList(QStringLiteral(" \n\t\n")).empty());
}

// An override or isolate control in an imported name flips the text shown around it: it goes, in
// lines and in cells alike; the plain direction marks stay.
TEST(ImportPasteParserTest, BidiControlsAreStrippedFromNames) {
    const struct {
        const char16_t* typed;
        const char16_t* name;
    } cases[] = {
        {u"\u202ETomato", u"Tomato"},
        {u"Kale\u202A\u202B\u202C\u202D", u"Kale"},
        {u"\u2066Basil\u2069 \u2067x\u2068", u"Basil x"},
        {u"\u200FNa\u061Cme\u200E", u"\u200FNa\u061Cme\u200E"},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        EXPECT_EQ(names(parsePastedList(typed)), QStringList{QString::fromUtf16(c.name)});
        const auto rows = parsePastedList(QStringLiteral("Plant\tVariety\n") + typed + u'\t' + typed);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].name, QString::fromUtf16(c.name));
        EXPECT_EQ(rows[0].variety, QString::fromUtf16(c.name));
    }
    EXPECT_TRUE(parsePastedList(QString::fromUtf16(u"\u202E\u202C\n")).empty());
}

TEST(ImportPasteParserTest, ATableWithoutHeaderReadsTheSecondCellAsVarietyOnlyWhenTheFirstRowHasOne) {
    const auto two = parsePastedList(QStringLiteral("Tomato\tRoma\nPepper\tJalapeno\t2024"));
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].variety, QStringLiteral("Roma"));
    EXPECT_EQ(two[1].variety, QStringLiteral("Jalapeno"));
    EXPECT_EQ(two[1].plantedDate, std::nullopt);

    const auto one = parsePastedList(QStringLiteral("Tomato\nPepper\tJalapeno"));
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(one[1].name, QStringLiteral("Pepper"));
    EXPECT_EQ(one[1].variety, std::nullopt);
}

TEST(ImportPasteParserTest, AHeaderRowPlacesTheFields) {
    const auto rows = parsePastedList(
        QStringLiteral("Plant\tDTM\tDate planted\tBed\nTomato\t60-75 days\t2024-05-03\tRaised bed 2\n"
                       "\t70\t2024\tSkipped: no name\nBasil\t\t"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, QStringLiteral("Tomato"));
    EXPECT_EQ(rows[0].daysToMaturity, 60);
    EXPECT_EQ(rows[0].plantedDate, QDate(2024, 5, 3));
    EXPECT_EQ(rows[0].plantedPrecision, DatePrecision::day);
    EXPECT_EQ(rows[0].location, QStringLiteral("Raised bed 2"));
    // A row shorter than the header leaves the rest absent.
    EXPECT_EQ(rows[1].name, QStringLiteral("Basil"));
    EXPECT_EQ(rows[1].daysToMaturity, std::nullopt);
    EXPECT_EQ(rows[1].plantedDate, std::nullopt);
    EXPECT_EQ(rows[1].plantedPrecision, std::nullopt);
    EXPECT_EQ(rows[1].location, std::nullopt);

    // The right-hand one of two variety columns.
    const auto twice = parsePastedList(QStringLiteral("Name\tVariety\tCultivar\nTomato\tRoma\tSan Marzano"));
    ASSERT_EQ(twice.size(), 1u);
    EXPECT_EQ(twice[0].variety, QStringLiteral("San Marzano"));

    // No name alias: the name is column 0, which the header gives to the variety too.
    const auto same = parsePastedList(QStringLiteral("Variety\tDate\nRoma\t2023"));
    ASSERT_EQ(same.size(), 1u);
    EXPECT_EQ(same[0].name, QStringLiteral("Roma"));
    EXPECT_EQ(same[0].variety, QStringLiteral("Roma"));
    EXPECT_EQ(same[0].plantedDate, QDate(2023, 1, 1));

    // A days count too large for 64 bits is absent.
    const auto huge = parsePastedList(QStringLiteral("name\tdays\nKale\t99999999999999999999"));
    ASSERT_EQ(huge.size(), 1u);
    EXPECT_EQ(huge[0].daysToMaturity, std::nullopt);
}

TEST(ImportPasteParserTest, HeaderAliasesMatchTheWholeNormalisedCell) {
    const struct {
        const char* header;
        std::optional<ImportField> field;
    } cases[] = {
        {"Common_Name", ImportField::name},
        {"DAYS-TO-MATURITY", ImportField::daysToMaturity},
        {"Scientific name:", ImportField::latin},
        {"  plant  ", ImportField::name},
        {"Plant name", std::nullopt},
        {"Year planted", ImportField::plantedDate},
        {"Sow-date", ImportField::plantedDate},
        {"Where?", ImportField::location},
        {"cultivar", ImportField::variety},
        {"", std::nullopt},
        {"---", std::nullopt},
        {"Variété", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        EXPECT_EQ(canonicalFieldFor(QString::fromUtf8(c.header)), c.field);
    }
}

TEST(ImportPasteParserTest, PlantedDatesGiveTheirDayMonthOrYear) {
    const struct {
        const char* text;
        DateOrder order;
        std::optional<QDate> date;
        DatePrecision precision;
    } cases[] = {
        {"2024", DateOrder::monthFirst, QDate(2024, 1, 1), DatePrecision::year},
        {"1850", DateOrder::monthFirst, std::nullopt, DatePrecision::year},
        {"2101", DateOrder::monthFirst, std::nullopt, DatePrecision::year},
        {"2024-05", DateOrder::monthFirst, QDate(2024, 5, 1), DatePrecision::month},
        {"May 2024", DateOrder::monthFirst, QDate(2024, 5, 1), DatePrecision::month},
        {"september 2023", DateOrder::monthFirst, QDate(2023, 9, 1), DatePrecision::month},
        {"5/2024", DateOrder::monthFirst, QDate(2024, 5, 1), DatePrecision::month},
        {"Jun-2022", DateOrder::monthFirst, QDate(2022, 6, 1), DatePrecision::month},
        {"May 3, 2024", DateOrder::monthFirst, QDate(2024, 5, 3), DatePrecision::day},
        {"3 May 2024", DateOrder::monthFirst, QDate(2024, 5, 3), DatePrecision::day},
        {"3 September 2024", DateOrder::monthFirst, QDate(2024, 9, 3), DatePrecision::day},
        {"5/3/2024", DateOrder::monthFirst, QDate(2024, 5, 3), DatePrecision::day},
        {"5-3-2024", DateOrder::monthFirst, QDate(2024, 5, 3), DatePrecision::day},
        {"2024-05-03", DateOrder::monthFirst, QDate(2024, 5, 3), DatePrecision::day},
        {"20240503", DateOrder::monthFirst, QDate(2024, 5, 3), DatePrecision::day},
        {"2024-05-03T18:30:00Z", DateOrder::monthFirst, QDate(2024, 5, 3), DatePrecision::day},
        {"2024-05-03 07:15", DateOrder::monthFirst, QDate(2024, 5, 3), DatePrecision::day},
        {"31/12/2024", DateOrder::monthFirst, QDate(2024, 12, 31), DatePrecision::day},
        {"13/4/2024", DateOrder::monthFirst, QDate(2024, 4, 13), DatePrecision::day},
        // Where the month comes first, 3/4 is 4 March; where the day does, 3 April.
        {"3/4/2024", DateOrder::monthFirst, QDate(2024, 3, 4), DatePrecision::day},
        {"3/4/2024", DateOrder::dayFirst, QDate(2024, 4, 3), DatePrecision::day},
        {"4/13/2024", DateOrder::dayFirst, QDate(2024, 4, 13), DatePrecision::day},
        {"2024-02-30", DateOrder::monthFirst, std::nullopt, DatePrecision::day},
        {"spring", DateOrder::monthFirst, std::nullopt, DatePrecision::day},
        {"  ", DateOrder::monthFirst, std::nullopt, DatePrecision::day},
        {"Maybe 3, 2024", DateOrder::monthFirst, std::nullopt, DatePrecision::day},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = parsePlantedDate(QString::fromUtf8(c.text), c.order);
        if (!c.date) {
            EXPECT_EQ(got, std::nullopt);
            continue;
        }
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->date, *c.date);
        EXPECT_EQ(got->precision, c.precision);
    }
}

TEST(ImportPasteParserTest, TheCountryDecidesWhichComesFirst) {
    EXPECT_EQ(dateOrderForCountry(QStringLiteral("US")), DateOrder::monthFirst);
    EXPECT_EQ(dateOrderForCountry(QStringLiteral("gb")), DateOrder::dayFirst);
    EXPECT_EQ(dateOrderForCountry(QStringLiteral("IN")), DateOrder::dayFirst);
    EXPECT_EQ(dateOrderForCountry(QStringLiteral("AE")), DateOrder::dayFirst);
    EXPECT_EQ(dateOrderForCountry(std::nullopt), DateOrder::monthFirst);
    const auto gb = parsePastedList(QStringLiteral("Plant\tSown\nPea\t3/4/2024"), DateOrder::dayFirst);
    ASSERT_EQ(gb.size(), 1u);
    EXPECT_EQ(gb[0].plantedDate, QDate(2024, 4, 3));
}

} // namespace
} // namespace vd
