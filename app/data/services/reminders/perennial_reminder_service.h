#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace vd {

class GardenDatabase;
class NotificationService;
struct Crop;
struct PerennialPlan;
struct PlantingWindow;
class SeasonWindow;
struct Variety;

// One reminder per perennial plan, on the day its next planting window opens. A window that
// runs over the new year closes in the next one. A year's reminder, in any status, is not
// written twice. Run once per start, off the UI thread; it never throws: a plan that fails is
// printed and the next one is still handled.
class PerennialReminderService {
public:
    PerennialReminderService(GardenDatabase& db, NotificationService& notifications)
        : m_db(db)
        , m_notifications(notifications) {}

    // The number of reminders written.
    int scheduleWindowReminders();

    // "[perennial-<plan>-<year>]", as written into the notes.
    static QString dedupeKeyFor(const QString& planId, int year);
    // The first character of each blank-separated word upper-cased.
    static QString _titleCase(const QString& text);

private:
    bool _scheduleForPlan(const Crop& crop, const QDateTime& now, const PerennialPlan& plan,
                          const std::optional<SeasonWindow>& season, const std::optional<QString>& zone,
                          const Variety& variety);

    GardenDatabase& m_db;
    NotificationService& m_notifications;
};

} // namespace vd
