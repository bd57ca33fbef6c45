#pragma once

// A provider scope on a real database file whose active place a test sets directly.
#include "data/db/data_thread.h"
#include "data/db/garden_database.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/database_provider.h"
#include "shared/providers/providers.h"

#include <QCoreApplication>
#include <QThread>
#include <memory>

namespace vd::test {

inline const StateProvider<std::optional<QString>>& testActivePlace() {
    static const StateProvider<std::optional<QString>> place(QStringLiteral("testActivePlace"),
                                                             [](Ref&) { return std::optional<QString>(); });
    return place;
}

inline std::unique_ptr<ProviderContainer> plantContainer(const QString& databasePath,
                                                         std::vector<ProviderOverride> more = {}) {
    more.push_back(databaseProvider.overrideWith(
        [databasePath](Ref&) { return std::make_shared<GardenDatabase>(databasePath); }));
    // The boot tasks are not what these screens test, and run in the background they would race
    // with the rows a test writes (the duplicate-planting merge folds rows saved in one moment).
    more.push_back(bootTasksProvider.overrideWithValue(Unit{}));
    more.push_back(activePropertyIdProvider.overrideWith(
        [](Ref& ref) { return QtFuture::makeReadyFuture(ref.watch(testActivePlace())); }));
    return std::make_unique<ProviderContainer>(std::move(more));
}

inline void setActivePlace(ProviderContainer& c, std::optional<QString> id) {
    c.notifier(testActivePlace()).setState(std::move(id));
}

// Lets change notices, provider rebuilds and the data thread's answers run.
inline void settle(ProviderContainer& c) {
    for (int i = 0; i < 4; ++i) {
        DataThread::drain();
        QCoreApplication::processEvents();
        c.flush();
    }
}

} // namespace vd::test
