#pragma once

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "shared/navigator.h"
#include "shared/page.h"
#include "shared/providers/app_providers.h"
#include "shared/snack_bar.h"
#include "support/plant_rows.h"
#include "support/wait_until.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace vd::test {

// The soil screens on a real database file behind the providers, in a shown 1280 × 800 window
// with the root navigator and snack-bar messenger.
class SoilScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString path = m_db.path();
        m_container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            databaseProvider.overrideWith([path](Ref&) { return std::make_shared<GardenDatabase>(path); }),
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
        PropertyTimeZone::clear();
    }
    GardenDatabase& db() { return m_db.db(); }
    template <class P> P* showRoot(P* page) {
        m_navigator->setRootPage(page);
        QCoreApplication::processEvents();
        return page;
    }
    Page* topPage() { return m_navigator->top(); }
    template <class W = QAbstractButton> static W* find(QWidget* in, const QString& name) {
        auto* w = in->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static void type(QWidget* in, const QString& field, const QString& text) {
        if (auto* e = find<QLineEdit>(in, field))
            e->setText(text);
    }
    // The dialog that is open, by object name: drawn inside the window, or a window of its own.
    static QWidget* openDialog(const QString& name) {
        QWidget* found = nullptr;
        waitUntil([&] {
            for (QWidget* w : QApplication::allWidgets())
                if (w->isVisible() && w->objectName() == name)
                    found = w;
            return found != nullptr;
        });
        return found;
    }

    TempDatabase m_db;
    std::unique_ptr<ProviderContainer> m_container;
    QWidget m_window;
    Navigator* m_navigator = nullptr;
    SnackBarMessenger* m_messenger = nullptr;
};

} // namespace vd::test
