#pragma once

#include "data/services/api_keys/api_key_storage.h"
#include "data/services/weather/open_meteo_et_service.h"
#include "data/services/weather/station_drift_result.h"

#include <QDate>
#include <QString>
#include <map>
#include <vector>

namespace vd {

class GardenDatabase;
class NotificationService;

// After a move, asks whether the weather station came along: once right after the move, and once
// between 7 and 45 days in, when up to 10 days of the station's daily highs are compared with the
// forecast service's record of those days at the new place. A question is a reminder on the
// property (written with its key-value mark in one transaction) and a desktop notification.
// Blocking. Database and key-store errors propagate.
class PostMoveStationCheck {
public:
    static constexpr int kFirstDay = 7;
    static constexpr int kLastDay = 45;
    static constexpr int kCompareDays = 10;

    explicit PostMoveStationCheck(GardenDatabase& db);
    PostMoveStationCheck(GardenDatabase& db, OpenMeteoEtService et, ApiKeyStorage keys,
                         NotificationService& notifications);

    // The comparison for the active property, once per property, inside the window.
    void maybeRun();
    // The question right after a move to `propertyId`, once per property, when a station is set up.
    void promptOnMove(const QString& propertyId);

    static StationDriftResult compare(const std::map<QDate, double>& station,
                                      const std::map<QDate, double>& forecast);

    static QString driftCheckedKey(const QString& propertyId);
    static QString movePromptedKey(const QString& propertyId);
    // The notes key of the reminders this check raises.
    static QString reminderKey(const QString& propertyId);

private:
    friend struct PostMoveStationCheckTestAccess; // the tests check the correlation directly

    // 1.0 when either series is flat.
    static double _pearson(const std::vector<double>& x, const std::vector<double>& y);
    bool _hasKeysFor(const QString& provider);

    bool isMarked(const QString& key);
    void _mark(const QString& key);
    // The mark and the reminder in one transaction, then the notification (its failure ignored).
    void _markAndRaise(const QString& markKey, const QString& propertyId, const QString& title,
                       const QString& body);
    std::map<QDate, double> stationHighs(const QString& propertyId, const QDateTime& now);

    GardenDatabase& m_db;
    OpenMeteoEtService m_et;
    ApiKeyStorage m_keys;
    NotificationService& m_notifications;
};

} // namespace vd
