#pragma once

#include "data/api/on_worker.h"
#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "shared/navigator.h"
#include "shared/page.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/database_provider.h"
#include "shared/snack_bar.h"
#include "support/temp_database.h"
#include "support/wait_until.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace vd::test {

// A screen on a real database file behind the providers, in a shown 1280 × 800 window with the
// root navigator and snack-bar messenger.
class ScreenWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString path = m_db.path();
        m_container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            databaseProvider.overrideWith([path](Ref&) { return std::make_shared<GardenDatabase>(path); }),
            // The boot tasks are not what these screens test. Run in the background they would seed
            // the whole shipped catalogue before the profile loads (a screen opened meanwhile finds
            // no stored address) and write while a test writes its rows.
            bootTasksProvider.overrideWithValue(Unit{})});
        ProviderContainer::setCurrent(m_container.get());
        m_window.resize(1280, 800);
        m_navigator = new Navigator(&m_window);
        m_navigator->resize(m_window.size());
        Navigator::setRoot(m_navigator);
        m_messenger = new SnackBarMessenger(&m_window);
        SnackBarMessenger::setRoot(m_messenger);
        m_window.show();
    }
    void TearDown() override {
        // Work a screen left running on the workers ends before its screen, container and file go.
        QDeadlineTimer deadline(10'000);
        while (!workerPool()->waitForDone(5) && !deadline.hasExpired())
            QCoreApplication::processEvents();
        delete m_navigator;
        m_navigator = nullptr;
        Navigator::setRoot(nullptr);
        SnackBarMessenger::setRoot(nullptr);
        ProviderContainer::setCurrent(nullptr);
        m_container.reset();
        // The profile provider applies the place's zone process-wide.
        PropertyTimeZone::clear();
    }

    // Shows the page as the root navigator's first one, with what it reads on the data thread.
    template <class P> P* showRoot(P* page) {
        m_navigator->setRootPage(page);
        QCoreApplication::processEvents();
        drainData();
        return page;
    }
    Page* topPage() { return m_navigator->top(); }
    // Waits (running the event loop) until `done` holds, at most `ms`.
    template <class F> static bool waitFor(F done, int ms = 5000) { return QTest::qWaitFor(done, ms); }
    QString snackText() const { return m_messenger->current() ? m_messenger->current()->text() : QString(); }
    GardenDatabase& db() { return m_db.db(); }

    TempDatabase m_db;
    std::unique_ptr<ProviderContainer> m_container;
    QWidget m_window;
    Navigator* m_navigator = nullptr;
    SnackBarMessenger* m_messenger = nullptr;
};

} // namespace vd::test
