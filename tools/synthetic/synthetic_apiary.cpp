#include "synthetic/synthetic_apiary.h"

#include <QDateTime>

namespace vd::synthetic {

SyntheticApiary::SyntheticApiary(const ApiarySize& size) {
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const qint64 span = size.years * 365LL * 86'400;
    const qint64 first = now - span;
    const int currentYear = QDate::currentDate().year();
    // The i-th of n records, spread evenly over the years and ending today.
    const auto spread = [&](int i, int n) { return first + span * qint64(i) / std::max(1, n); };
    static const char* const kUnits[] = {"lb", "lb", "kg", "gallon"};
    static const char* const kFloral[] = {"wildflower", "monofloral", "honeydew", ""};
    static const char* const kSources[] = {"Clover", "Linden", " clover ", ""};
    static const char* const kEvents[] = {"miteCount", "treatedManual", "fed", "swarmed", "diedOff", "other"};
    static const char* const kOutcomes[] = {"survived", "weakened", "died", "unknown", ""};
    db.transaction([&] {
        db.execute(QStringLiteral("INSERT INTO user_profile (id, has_bees) VALUES ('u', 1)"));
        db.execute(QStringLiteral("INSERT INTO properties (id, user_profile_id, name) VALUES ('home', 'u', 'Home')"));
        db.execute(QStringLiteral("INSERT INTO properties (id, user_profile_id, name) VALUES ('away', 'u', 'Away')"));
        for (int y = 0; y < size.yards; ++y)
            db.execute(QStringLiteral("INSERT INTO apiaries (id, name) VALUES (?, ?)"),
                       {QStringLiteral("yard%1").arg(y), QStringLiteral("Yard %1").arg(y)});
        for (int t = 0; t < 3; ++t)
            db.execute(QStringLiteral("INSERT INTO treatment_types (id, name, target_kind) VALUES (?, ?, 'hive')"),
                       {QStringLiteral("tt%1").arg(t), QStringLiteral("Treatment type %1").arg(t)});
        for (int h = 0; h < size.hives; ++h) {
            const bool archived = h % 10 == 9;
            db.execute(QStringLiteral("INSERT INTO hives (id, name, property_id, established_date, status, "
                                      "archived_reason, apiary_id, yard) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {hiveId(h), QStringLiteral("Hive %1").arg(h, 3, 10, QChar(u'0')),
                        h % 7 == 6 ? SqlValue() : SqlValue(h % 5 == 4 ? QStringLiteral("away") : QStringLiteral("home")),
                        first - 86'400 * (h % 30), archived ? QStringLiteral("archived") : QStringLiteral("active"),
                        archived ? SqlValue(QStringLiteral("diedOut")) : SqlValue(),
                        QStringLiteral("yard%1").arg(h % std::max(1, size.yards)), QStringLiteral("Yard %1").arg(h % 6)});
            for (int g = 0; g < size.queensPerHive; ++g) {
                const bool current = g == size.queensPerHive - 1;
                db.execute(QStringLiteral("INSERT INTO queens (id, hive_id, origin, source_queen_id, introduction_date, "
                                          "end_date, end_reason) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           {queenId(h, g), hiveId(h), g == 0 ? QStringLiteral("purchased") : QStringLiteral("supersedure"),
                            g == 0 ? SqlValue() : SqlValue(queenId(h, g - 1)), spread(g, size.queensPerHive),
                            current ? SqlValue() : SqlValue(spread(g + 1, size.queensPerHive)),
                            current ? SqlValue() : SqlValue(g % 2 ? QStringLiteral("swarmed") : QStringLiteral("superseded"))});
            }
            for (int y = currentYear - size.years; y < currentYear; ++y)
                if (const char* outcome = kOutcomes[(h + y) % 5]; *outcome)
                    db.execute(QStringLiteral("INSERT INTO hive_winter_configs (id, hive_id, winter_start_year, "
                                              "config_json, outcome) VALUES (?, ?, ?, '{}', ?)"),
                               {QStringLiteral("w%1-%2").arg(h).arg(y), hiveId(h), qint64(y),
                                QString::fromLatin1(outcome)});
        }
        for (int i = 0; i < size.inspections; ++i)
            db.execute(QStringLiteral("INSERT INTO hive_inspections (id, hive_id, inspected_at, varroa_count, "
                                      "brood_pattern_rating, temperament, frames_of_bees, eggs_seen) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {QStringLiteral("i%1").arg(i), hiveId(i % size.hives), spread(i, size.inspections),
                        i % 3 ? SqlValue(qint64(i % 9)) : SqlValue(), qint64(1 + i % 5), qint64(1 + (i / 7) % 5),
                        qint64(i % 12), i % 11 ? QStringLiteral("yes") : QStringLiteral("no")});
        for (int e = 0; e < size.events; ++e) {
            const char* type = kEvents[e % 6];
            db.execute(QStringLiteral("INSERT INTO hive_events (id, hive_id, event_type, occurred_at, value) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {QStringLiteral("e%1").arg(e), hiveId((e * 7) % size.hives), QString::fromLatin1(type),
                        spread(e, size.events), e % 6 == 0 ? SqlValue(0.5 + e % 8) : SqlValue()});
        }
        for (int t = 0; t < size.treatments; ++t)
            db.execute(QStringLiteral("INSERT INTO treatments (id, target_type, target_id, treatment_type_id, "
                                      "applied_at) VALUES (?, 'hive', ?, ?, ?)"),
                       {QStringLiteral("t%1").arg(t), hiveId((t * 3) % size.hives), QStringLiteral("tt%1").arg(t % 3),
                        spread(t, size.treatments)});
        for (int r = 0; r < size.harvests; ++r) {
            const bool pull = r % 10 == 0;
            const char* floral = kFloral[r % 4];
            db.execute(QStringLiteral("INSERT INTO honey_harvests (id, hive_id, harvested_at, weight, unit, "
                                      "frames_pulled, brix, moisture_pct, color, floral_class, monofloral_source, "
                                      "floral_attestation) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {QStringLiteral("hv%1").arg(r), pull ? SqlValue() : SqlValue(hiveId(r % size.hives)),
                        spread(r, size.harvests), 2.0 + r % 40, QString::fromLatin1(kUnits[r % 4]),
                        r % 5 ? SqlValue(qint64(r % 10)) : SqlValue(), r % 2 ? SqlValue(78.0 + r % 6) : SqlValue(),
                        r % 3 ? SqlValue(15.0 + r % 5) : SqlValue(),
                        r % 4 ? SqlValue(QStringLiteral("lightAmber")) : SqlValue(),
                        *floral ? SqlValue(QString::fromLatin1(floral)) : SqlValue(),
                        *kSources[r % 4] ? SqlValue(QString::fromLatin1(kSources[r % 4])) : SqlValue(),
                        r % 8 == 1 ? SqlValue(QStringLiteral("labConfirmed")) : SqlValue()});
            if (pull)
                for (int s = 0; s < 2; ++s)
                    db.execute(QStringLiteral("INSERT INTO honey_harvest_allocations (id, harvest_id, hive_id, "
                                              "fraction) VALUES (?, ?, ?, ?)"),
                               {QStringLiteral("al%1-%2").arg(r).arg(s), QStringLiteral("hv%1").arg(r),
                                hiveId((r + s) % size.hives), s ? 0.3 : 0.5});
        }
    });
}

} // namespace vd::synthetic
