#pragma once

#include "data/api/result.h"
#include "data/services/reminders/public/rainfed_deficit_plant.h"
#include "data/services/reminders/public/reminder_switch_state.h"
#include "data/stream/query_stream.h"

#include <QFuture>
#include <QString>
#include <memory>
#include <vector>

namespace vd {

class GardenDatabase;

// What the reminders work out for the screens.
class RemindersApi {
public:
    explicit RemindersApi(std::shared_ptr<GardenDatabase> db);

    // The active place's rain-fed plants short of water this week, largest need first. It may ask
    // the weather service, so it runs on a worker of its own.
    QFuture<Result<std::vector<RainfedDeficitPlant>>> rainfedShortfalls() const;

    // The reminder switches of the settings, following the file.
    std::shared_ptr<QueryStream<ReminderSwitchState>> watchSwitches() const;
    QFuture<Result<SwitchWrite>> setServiceSwitch(QString key, bool on) const;
    QFuture<Result<SwitchWrite>> setTemplateEnabled(QString templateId, bool on) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
