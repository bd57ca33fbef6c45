#pragma once

// The dashboard's water cards on a real database with the forecast fake on 127.0.0.1.
#include "data/services/dashboard/water_garden.h"
#include "features/home/async_card_gate.h"
#include "features/home/home_test_support.h"
#include "shared/providers/dashboard_water_providers.h"

#include <QLabel>

namespace vd::test {

class WaterCardsFixture : public HomeFixture {
protected:
    void SetUp() override {
        Clock::setFixed(m_now);
        HomeFixture::SetUp();
        setIrrigationReconcileForTests([](GardenDatabase&, const UserProfileData&) {});
    }
    void TearDown() override {
        setIrrigationReconcileForTests({});
        HomeFixture::TearDown();
        Clock::reset();
    }
    template <class W> std::unique_ptr<W> open() {
        auto card = std::make_unique<W>(nullptr, &container());
        card->resize(900, 600);
        return card;
    }
    static QString labelText(const QWidget& in, const QString& name) {
        const auto* label = in.findChild<QLabel*>(name);
        return label ? label->text() : QString();
    }
    // Settles until the card's provider has answered and the gate shows `what`.
    static bool settleTo(const AsyncCardGate& gate, AsyncCardGate::Showing what) {
        return settleUntil([&] { return gate.showing() == what; });
    }

    const QDateTime m_now = QDateTime(QDate(2026, 7, 13), QTime(10, 0));
    IrrigationWeather m_weather;
};

} // namespace vd::test
