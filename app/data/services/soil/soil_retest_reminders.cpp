#include "data/services/soil/soil_retest_reminders.h"

#include "data/db/garden_database.h"
#include "data/repositories/reminder_identity.h"
#include "data/services/soil/public/soil_lime.h"
#include "data/tables/reminders_table.h"
#include "data/tables/soil_tests_table.h"
#include "platform/clock.h"

#include <map>

namespace vd {

namespace {

QDateTime retestSampledAt(const SoilTest& test) {
    return test.sampledAt.value_or(test.completedAt.value_or(test.createdAt));
}

} // namespace

int SoilRetestReminders::scheduleDue() {
    // The latest test of each place and plot; an older one was already followed by it.
    std::map<QString, SoilTest> latest;
    for (const auto& test : m_db.soilTests().select({}, {}, QStringLiteral("rowid"))) {
        const QString where = test.propertyId + u'|' + test.zoneId.value_or(QString());
        const auto found = latest.find(where);
        if (found == latest.end())
            latest.emplace(where, test);
        else if (retestSampledAt(test) >= retestSampledAt(found->second))
            found->second = test;
    }
    const QDateTime now = Clock::now();
    int created = 0;
    for (const auto& [where, test] : latest) {
        const bool lime = SoilLime::lbPer1000Sqft(test).has_value();
        const bool sulfur = !lime && test.ph && *test.ph > kSulfurAbovePh;
        if (!lime && !sulfur)
            continue;
        const QString key = QStringLiteral("soil-retest:") + test.id;
        if (m_db.reminders().count(QStringLiteral("\"notes\" = ?"), {key}) > 0)
            continue;
        const QString label =
            test.sampleLabel.trimmed().isEmpty() ? QStringLiteral("your soil") : test.sampleLabel;
        const QString title = QStringLiteral("Re-test soil — ") + label;
        const QString body =
            lime ? QStringLiteral(
                       "Your soil test of %1 called for lime. Lime takes months to raise the pH: test "
                       "again before adding more, so the soil is not pushed past its target.")
                       .arg(label)
                 : QStringLiteral(
                       "Your soil test of %1 showed a high pH. Sulfur takes months to lower it: test "
                       "again before adding more.")
                       .arg(label);
        const QDateTime due = std::max(retestSampledAt(test).addDays(kRetestAfterDays), now);
        m_db.reminders().insert(
            RemindersCompanion{.id = ReminderIdentity::newId(m_db, key, title, now),
                               .targetType = test.zoneId ? EntityType::zone : EntityType::property,
                               .targetId = test.zoneId.value_or(test.propertyId),
                               .propertyId = test.propertyId,
                               .title = title,
                               .body = body,
                               .scheduledFor = due,
                               .notes = key});
        ++created;
    }
    return created;
}

} // namespace vd
