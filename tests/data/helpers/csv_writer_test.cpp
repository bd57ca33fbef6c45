#include "data/helpers/csv_reader.h"
#include "data/helpers/csv_writer.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(CsvWriter, QuotesOnlyWhatMustBeQuoted) {
    const struct {
        const char* field;
        const char* written;
    } cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"line\r\nnext", "\"line\r\nnext\""},
        {"lf\nonly", "\"lf\nonly\""},
        {" leading", "\" leading\""},
        {"trailing ", "\"trailing \""},
        {"in side", "in side"},
        {"\xF0\x9F\x8C\xB1 \xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7",
         "\xF0\x9F\x8C\xB1 \xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7"},
    };
    for (const auto& c : cases) {
        QByteArray out;
        CsvWriter::appendField(out, QByteArrayView(c.field));
        EXPECT_EQ(out, QByteArray(c.written)) << c.field;
    }
}

TEST(CsvWriter, RecordsJoinWithCrLfAndTheReaderGetsThemBack) {
    const QList<QStringList> records{{QStringLiteral("a"), QStringLiteral("b,c")},
                                     {QStringLiteral(" x"), QString(), QStringLiteral("q\"\r\nr")}};
    const QString text = CsvWriter::write(records);
    EXPECT_EQ(text, QStringLiteral("a,\"b,c\"\r\n\" x\",,\"q\"\"\r\nr\""));
    const auto back = CsvReader::read(text);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], records[0]);
    EXPECT_EQ(back[1], records[1]);
}

} // namespace
} // namespace vd
