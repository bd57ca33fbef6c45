/*
 * Fills a garden database with poultry rows whose values all follow from the row number and
 * today's date, with no randomness. The constructor runs addTo on the database that the member
 * initialisers have already opened in the temporary directory. addTo writes flocks before birds
 * and birds before their events and egg logs, so each id referred to already exists. Ids are
 * fixed, so a second call on the same file would repeat them.
 */
#include "synthetic/synthetic_flock.h"

#include "data/helpers/property_time_zone.h"

#include <QDateTime>

namespace vd::synthetic {

SyntheticFlock::SyntheticFlock(const FlockSize& size) {
    addTo(db, size);
}

void SyntheticFlock::addTo(GardenDatabase& db, const FlockSize& size) {
    const QDate today = QDate::currentDate();
    const QDate first = today.addYears(-size.years);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    static const char* const kKinds[] = {"chicken", "chicken", "chicken", "duck", "quail", "guineaFowl"};
    static const char* const kBirdEvents[] = {"molt", "weighed", "illness", "broody", "other"};
    static const char* const kFlockEvents[] = {"fed", "watered", "coopCleaned", "beddingCleaned"};
    db.transaction([&] {
        db.execute(QStringLiteral("INSERT OR IGNORE INTO user_profile (id) VALUES ('u')"));
        // Has no WHERE clause, so a profile that was there before is switched on as well; the
        // place below looks up the profile's id for the same reason, as it need not be 'u'.
        db.execute(QStringLiteral("UPDATE user_profile SET has_chickens = 1"));
        db.execute(QStringLiteral("INSERT OR IGNORE INTO properties (id, user_profile_id, name) "
                                  "VALUES ('home', (SELECT id FROM user_profile LIMIT 1), 'Home')"));
        // Counting 366 days a year puts the flocks before their first egg log: 1,830 days back for
        // five years, against at most 1,827. Adding f gives each flock its own second.
        for (int f = 0; f < size.flocks; ++f)
            db.execute(QStringLiteral("INSERT INTO flocks (id, name, property_id, created_at) VALUES (?, ?, 'home', ?)"),
                       {flockId(f), QStringLiteral("Flock %1").arg(f), now - size.years * 366LL * 86'400 + f});
        for (int b = 0; b < size.birds; ++b) {
            const bool archived = b % 10 == 9;
            // Every twelfth bird is a rooster, and since 12 is a multiple of 6 its kind is
            // kKinds[0], a chicken. Birds are acquired 60 days after hatching.
            db.execute(QStringLiteral("INSERT INTO birds (id, flock_id, name, poultry_kind, sex, hatched_date, "
                                      "acquired_date, status, archived_reason, archived_at) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {birdId(b), flockId(b % size.flocks), QStringLiteral("Bird %1").arg(b, 3, 10, QChar(u'0')),
                        QString::fromLatin1(kKinds[b % 6]), b % 12 == 0 ? QStringLiteral("rooster") : QStringLiteral("hen"),
                        dateOnly(first.addDays(b % 300)).toSecsSinceEpoch(),
                        dateOnly(first.addDays(b % 300 + 60)).toSecsSinceEpoch(),
                        archived ? QStringLiteral("archived") : QStringLiteral("active"),
                        archived ? SqlValue(QStringLiteral("sold")) : SqlValue(),
                        archived ? SqlValue(dateOnly(today.addDays(-b)).toSecsSinceEpoch()) : SqlValue()});
        }
        const int days = static_cast<int>(first.daysTo(today));
        // The minus applies before the remainder, which keeps its sign, so dates never pass today:
        // with 1,826 days, e = 300 gives -2100 % 1826 = -274. `days` is a divisor, so years must
        // be at least 1. Only "weighed" (index 1) has a value, 4.5 to 5.1 lb.
        for (int e = 0; e < size.birdEvents; ++e)
            db.execute(QStringLiteral("INSERT INTO bird_events (id, bird_id, event_type, occurred_at, value, unit) "
                                      "VALUES (?, ?, ?, ?, ?, ?)"),
                       {QStringLiteral("be%1").arg(e), birdId(e % size.birds), QString::fromLatin1(kBirdEvents[e % 5]),
                        dateOnly(today.addDays(-(e * 7) % days)).toSecsSinceEpoch(),
                        e % 5 == 1 ? SqlValue(4.5 + (e % 7) * 0.1) : SqlValue(),
                        e % 5 == 1 ? SqlValue(QStringLiteral("lb")) : SqlValue()});
        for (int e = 0; e < size.flockEvents; ++e)
            db.execute(QStringLiteral("INSERT INTO flock_events (id, flock_id, event_type, occurred_at, value, unit) "
                                      "VALUES (?, ?, ?, ?, 25, 'lb')"),
                       {QStringLiteral("fe%1").arg(e), flockId(e % size.flocks),
                        QString::fromLatin1(kFlockEvents[e % 4]), now - qint64(e) * 36 * 3600});
        // One counter numbers both flock and bird logs, so their ids can't collide.
        int log = 0;
        for (int f = 0; f < size.flocks; ++f)
            for (QDate d = first; d <= today; d = d.addDays(1)) {
                const qint64 at = dateOnly(d).toSecsSinceEpoch();
                db.execute(QStringLiteral("INSERT INTO egg_logs (id, flock_id, logged_for_date, count, is_stash_find) "
                                          "VALUES (?, ?, ?, ?, ?)"),
                           {QStringLiteral("e%1").arg(++log), flockId(f), at, qint64(6 + d.dayOfYear() % 9),
                            qint64(d.day() == 15 ? 1 : 0)});
                // Every tenth bird's own eggs, once a week.
                if (d.dayOfWeek() == 1)
                    for (int b = f; b < size.birds; b += 10 * size.flocks)
                        db.execute(QStringLiteral("INSERT INTO egg_logs (id, flock_id, bird_id, logged_for_date, "
                                                  "count) VALUES (?, ?, ?, ?, 5)"),
                                   {QStringLiteral("e%1").arg(++log), flockId(f), birdId(b), at});
            }
    });
}

} // namespace vd::synthetic
