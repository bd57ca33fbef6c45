#include "data/repositories/reminder_identity.h"

#include "data/db/garden_database.h"
#include "data/db/raw_rows.h"
#include "data/enums.h"
#include "data/helpers/property_time_zone.h"
#include "data/sql_id_lists.h"
#include "platform/clock.h"

#include <QHash>
#include <QUuid>
#include <algorithm>

namespace vd {

namespace {
// "2026-03-01": written digit by digit, as a run makes thousands of ids.
QString dayText(const QDate& day) {
    const int year = day.year();
    if (year < 0 || year > 9999)
        return QStringLiteral("%1-%2-%3")
            .arg(year, 4, 10, QLatin1Char('0'))
            .arg(day.month(), 2, 10, QLatin1Char('0'))
            .arg(day.day(), 2, 10, QLatin1Char('0'));
    const int month = day.month(), dayOfMonth = day.day();
    const char16_t text[10] = {char16_t(u'0' + year / 1000),
                               char16_t(u'0' + year / 100 % 10),
                               char16_t(u'0' + year / 10 % 10),
                               char16_t(u'0' + year % 10),
                               u'-',
                               char16_t(u'0' + month / 10),
                               char16_t(u'0' + month % 10),
                               u'-',
                               char16_t(u'0' + dayOfMonth / 10),
                               char16_t(u'0' + dayOfMonth % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 10);
}
} // namespace

const QStringList& ReminderIdentity::activeStatuses() {
    static const QStringList statuses{enumName(ReminderStatus::pending), enumName(ReminderStatus::fired),
                                      enumName(ReminderStatus::snoozed)};
    return statuses;
}

bool ReminderIdentity::isDone(const QString& status) {
    return status == enumName(ReminderStatus::completed) || status == enumName(ReminderStatus::dismissed);
}

QString ReminderIdentity::generatedId(const QString& key, int attempt,
                                      const std::optional<QDateTime>& reference, const QString& title) {
    static const QUuid ns(QString::fromLatin1(kNamespace));
    const QDate day = (reference ? *reference : propertyNow()).date();
    QString name = key + u'|' + title + u'|' + dayText(day);
    if (attempt > 0)
        name += u'|' + QString::number(attempt);
    return QUuid::createUuidV5(ns, name.toUtf8()).toString(QUuid::WithoutBraces);
}

bool ReminderIdentity::_isTaken(GardenDatabase& db, const QString& id) {
    return db.selectFirst(QStringLiteral("SELECT 1 FROM reminders WHERE id = ? LIMIT 1"), {id}).has_value();
}

QString ReminderIdentity::newId(GardenDatabase& db, const QString& key, const QString& title,
                                const std::optional<QDateTime>& now) {
    return newId([&db](const QString& id) { return _isTaken(db, id); }, key, title,
                 now ? *now : propertyNow());
}

QString ReminderIdentity::newId(const std::function<bool(const QString& id)>& isTaken, const QString& key,
                                const QString& title, const QDateTime& now) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QString id = generatedId(key, attempt, now, title);
        if (!isTaken(id))
            return id;
    }
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QStringList ReminderIdentity::collapseDuplicates(GardenDatabase& db) {
    struct Candidate {
        QString id;
        qint64 createdAt;
    };
    SqlValues binds(activeStatuses().begin(), activeStatuses().end());
    binds.push_back(QStringLiteral("[user]"));
    const QString open = QStringLiteral(
        "FROM reminders WHERE status IN (?, ?, ?) AND notes IS NOT NULL AND notes <> '' AND notes <> ?");
    // Only reminders that share their place, key and title with another can be copies. A first walk
    // counts each such triple by a hash of it; only when some hash comes twice are the rows read
    // again, those of a repeated hash alone, and grouped by their very texts. No open reminder is
    // held meanwhile: a garden of some years keeps tens of thousands.
    const QString select =
        QStringLiteral("SELECT COALESCE(property_id, ''), CAST(notes AS TEXT), title, id, created_at ") +
        open;
    const auto hashOf = [](const RawRow& row) {
        std::size_t h = 0;
        for (int column = 0; column < 3; ++column)
            h = h * 1'000'003u ^ std::hash<std::string_view>{}(row.text(column)) ^ std::size_t(column);
        return h;
    };
    std::vector<std::size_t> hashes;
    forEachRawRow(db, select, binds, [&](const RawRow& row) { hashes.push_back(hashOf(row)); });
    std::sort(hashes.begin(), hashes.end());
    std::vector<std::size_t> repeated;
    for (std::size_t i = 1; i < hashes.size(); ++i)
        if (hashes[i] == hashes[i - 1] && (repeated.empty() || repeated.back() != hashes[i]))
            repeated.push_back(hashes[i]);
    std::vector<std::size_t>().swap(hashes);
    if (repeated.empty())
        return {};
    // Each property keeps its own reminder under a shared key (one bundle per place): only copies
    // within one property are duplicates.
    QHash<QStringList, std::vector<Candidate>> groups;
    const auto text = [](const RawRow& row, int column) {
        const std::string_view t = row.text(column);
        return QString::fromUtf8(t.data(), qsizetype(t.size()));
    };
    forEachRawRow(db, select, binds, [&](const RawRow& row) {
        if (std::binary_search(repeated.begin(), repeated.end(), hashOf(row)))
            groups[{text(row, 0), text(row, 1), text(row, 2)}].push_back({text(row, 3), row.integer(4)});
    });

    QStringList duplicates;
    for (auto& group : groups) {
        if (group.size() < 2)
            continue;
        std::sort(group.begin(), group.end(), [](const Candidate& a, const Candidate& b) {
            return a.createdAt != b.createdAt ? a.createdAt > b.createdAt : a.id > b.id;
        });
        for (std::size_t i = 1; i < group.size(); ++i)
            duplicates << group[i].id;
    }
    if (duplicates.isEmpty())
        return {};

    const qint64 now = Clock::nowSeconds();
    db.transaction([&] {
        sql_id_lists::forEachChunk(duplicates, [&](const QStringList& chunk) {
            SqlValues values{enumName(ReminderStatus::dismissed), now, now};
            const SqlValues ids = sql_id_lists::bindsOf(chunk);
            values.insert(values.end(), ids.begin(), ids.end());
            db.execute(QStringLiteral("UPDATE reminders SET status = ?, completed_at = ?, updated_at = ? "
                                      "WHERE id IN (%1)")
                           .arg(sql_id_lists::placeholders(chunk.size())),
                       values, {TableUpdate{QStringLiteral("reminders"), UpdateKind::update}});
        });
    });
    return duplicates;
}

} // namespace vd
