#pragma once

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "platform/asset_folder.h"
#include "platform/platform.h"
#include "platform/plugin_registry.h"
#include "shared/map/slippy_map.h"
#include "shared/navigator.h"
#include "shared/page.h"
#include "shared/providers/app_providers.h"
#include "shared/snack_bar.h"
#include "support/fake_location.h"
#include "support/fake_place_services.h"
#include "support/temp_database.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace vd::test {

// What the screens that find a place need around them: a real database file behind the
// providers, the geocoder, ZIP and archive services on 127.0.0.1, a fake position source, and a
// shown window with the root navigator and snack-bar messenger.
class PlaceScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_registry.add<LocationPlugin>(m_location);
        Platform::setRegistry(&m_registry);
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
        delete m_navigator;
        m_navigator = nullptr;
        Navigator::setRoot(nullptr);
        SnackBarMessenger::setRoot(nullptr);
        ProviderContainer::setCurrent(nullptr);
        m_container.reset();
        Platform::setRegistry(nullptr);
        // The profile provider applies the place's zone process-wide.
        PropertyTimeZone::clear();
    }

    // Shows the page as the root navigator's first one.
    template <class P> P* showRoot(P* page) {
        m_navigator->setRootPage(page);
        QCoreApplication::processEvents();
        return page;
    }
    // No map in a test asks the internet for imagery.
    static void keepTilesLocal(SlippyMap* map) {
        TileLayer layer = map->tileLayer();
        layer.urlTemplate = QStringLiteral("http://127.0.0.1:9/{z}/{y}/{x}");
        map->setTileLayer(layer);
    }
    template <class W = QAbstractButton> static W* find(QWidget* in, const char* name) {
        auto* w = in->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void click(QWidget* in, const char* name) {
        if (auto* b = find(in, name))
            b->click();
    }
    static void type(QWidget* in, const char* name, const QString& text) {
        if (auto* edit = find<QLineEdit>(in, name)) {
            edit->clear();
            QTest::keyClicks(edit, text);
        }
    }
    // Waits (running the event loop) until `done` holds, at most `ms`.
    template <class F> static bool waitFor(F done, int ms = 5000) { return QTest::qWaitFor(done, ms); }
    QString snackText() const { return m_messenger->current() ? m_messenger->current()->text() : QString(); }
    GardenDatabase& db() { return m_db.db(); }
    int count(const char* table) {
        return static_cast<int>(
            db().selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM ") + QLatin1String(table))
                ->integer(QStringLiteral("n")));
    }

    // The wizard's finish loads the shipped plant catalogue.
    ScopedAssetRoot m_assets{vd::AssetFolder::sourceFolder()};
    TempDatabase m_db;
    FakePlaceServices m_services;
    std::shared_ptr<FakeLocation> m_location = std::make_shared<FakeLocation>();
    PluginRegistry m_registry;
    std::unique_ptr<ProviderContainer> m_container;
    QWidget m_window;
    Navigator* m_navigator = nullptr;
    SnackBarMessenger* m_messenger = nullptr;
};

} // namespace vd::test
