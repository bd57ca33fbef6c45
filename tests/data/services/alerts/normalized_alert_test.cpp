#include "data/services/alerts/public/normalized_alert.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

const QDateTime kBase(QDate(2026, 5, 1), QTime(6, 0), Qt::UTC);

NormalizedAlert alert(const char* id, const char* event, const char* severity, int expiresInHours = 12) {
    return NormalizedAlert{.id = QString::fromLatin1(id),
                           .event = QString::fromLatin1(event),
                           .severity = QString::fromLatin1(severity),
                           .urgency = QStringLiteral("Expected"),
                           .effective = kBase,
                           .expires = kBase.addSecs(expiresInHours * 3600)};
}

QStringList alertIds(const std::vector<NormalizedAlert>& alerts) {
    QStringList out;
    for (const auto& a : alerts)
        out << a.id;
    return out;
}

TEST(DedupeAlerts, KeepsOnePerEventInSeverityThenExpiryThenIdOrder) {
    struct Case {
        const char* name;
        std::vector<NormalizedAlert> input;
        QStringList expected;
    };
    const Case cases[] = {
        {"the more severe of one event survives",
         {alert("a", "Frost Advisory", "Minor"), alert("b", "Frost Advisory", "Moderate")},
         {"b"}},
        {"equal severity: the later expiry",
         {alert("a", "Frost Advisory", "Minor", 6), alert("b", "Frost Advisory", "Minor", 9)},
         {"b"}},
        {"equal severity and expiry: the smaller id",
         {alert("z", "Frost Advisory", "Minor"), alert("m", "Frost Advisory", "Minor")},
         {"m"}},
        {"capitals rank, a leading blank ranks below Minor",
         {alert("blank", "Wind", " Severe"), alert("minor", "Wind", "Minor"),
          alert("caps", "Heat", "SEVERE")},
         {"caps", "minor"}},
        {"event keys are case-sensitive",
         {alert("a", "Frost Advisory", "Minor"), alert("b", "frost advisory", "Minor", 6)},
         {"a", "b"}},
        {"empty", {}, {}},
        {"result ordered by severity, expiry, id",
         {alert("c", "C", "Minor", 3), alert("a", "A", "Extreme", 1), alert("b2", "B2", "Severe", 2),
          alert("b1", "B1", "Severe", 2), alert("d", "D", "Severe", 5)},
         {"a", "d", "b1", "b2", "c"}},
    };
    for (const Case& c : cases) {
        const auto input = c.input;
        EXPECT_EQ(alertIds(dedupeAlerts(c.input)), c.expected) << c.name;
        EXPECT_EQ(c.input, input) << c.name << ": the input stays as it was";
    }
}

} // namespace
} // namespace vd
