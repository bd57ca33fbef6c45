#pragma once

#include "platform/asset_folder.h"
#include "platform/platform.h"
#include "platform/plugin_registry.h"
#include "shared/map/slippy_map.h"
#include "support/fake_location.h"
#include "support/fake_place_services.h"
#include "support/screen_window_test.h"
#include "support/temp_database.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace vd::test {

// What the screens that find a place need around them: a real database file behind the
// providers, the geocoder, ZIP and archive services on 127.0.0.1, a fake position source, and a
// shown window with the root navigator and snack-bar messenger.
class PlaceScreenTest : public ScreenWindowTest {
protected:
    void SetUp() override {
        m_registry.add<LocationPlugin>(m_location);
        Platform::setRegistry(&m_registry);
        ScreenWindowTest::SetUp();
    }
    void TearDown() override {
        ScreenWindowTest::TearDown();
        Platform::setRegistry(nullptr);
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
    int count(const char* table) {
        return static_cast<int>(
            db().selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM ") + QLatin1String(table))
                ->integer(QStringLiteral("n")));
    }

    // The wizard's finish loads the shipped plant catalogue.
    ScopedAssetRoot m_assets{vd::AssetFolder::sourceFolder()};
    FakePlaceServices m_services;
    std::shared_ptr<FakeLocation> m_location = std::make_shared<FakeLocation>();
    PluginRegistry m_registry;
};

} // namespace vd::test
