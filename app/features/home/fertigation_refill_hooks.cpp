#include "features/home/fertigation_refill_hooks.h"

#include "data/services/dashboard/public/fertigation_refill.h"
#include "features/home/home_services.h"
#include "shared/fertigation/fertigation_calibration_hint.h"
#include "shared/fertigation/mark_refilled_dialog.h"
#include "shared/providers/provider_container.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace vd {

namespace {

QCoro::Task<> logRefill(QPointer<QWidget> context, FertigationRefill refill, std::function<void(bool)> done) {
    auto dialog =
        showMarkRefilledDialog(context.data(), ProviderContainer::current(), refill.setup, refill.rec);
    const bool logged = co_await dialog;
    if (done)
        done(logged);
}

} // namespace

void installFertigationRefillHooks() {
    auto& services = HomeServices::instance();
    services.logFertigationRefill = [](QWidget* context, const FertigationRefill& refill,
                                       std::function<void(bool logged)> done) {
        logRefill(QPointer<QWidget>(context), refill, std::move(done));
    };
    services.fertigationCalibrationHint = [](const FertigationRefill& refill, QWidget* parent) -> QWidget* {
        return new FertigationCalibrationHint(refill.setup, refill.rec, ProviderContainer::current(), parent);
    };
}

} // namespace vd
