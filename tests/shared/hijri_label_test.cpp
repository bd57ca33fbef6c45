#include "shared/hijri_label.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

TEST(HijriLabelTest, UmmAlQuraDates) {
    const std::vector<std::pair<QDate, std::optional<QString>>> cases{
        {QDate(2024, 7, 7), QString("1 Muharram 1446")},
        {QDate(2026, 2, 22), QString("5 Ramadan 1447")}, // no leading zero
        {QDate(2025, 6, 6), QString("10 Dhu Al-Hijjah 1446")},
        {QDate(2025, 9, 10), QString("18 Rabi' Al-Awwal 1447")},
        {QDate(1850, 1, 1), std::nullopt}, // before the table
        {QDate(2200, 1, 1), std::nullopt}, // after it
        {QDate(), std::nullopt},
    };
    for (const auto& [date, expected] : cases)
        EXPECT_EQ(hijriLabel(date, true), expected) << date.toString(Qt::ISODate).toStdString();
}

TEST(HijriLabelTest, NothingWhenNotAskedFor) {
    EXPECT_EQ(hijriLabel(QDate(2026, 2, 22), false), std::nullopt);
}

} // namespace
} // namespace vd
