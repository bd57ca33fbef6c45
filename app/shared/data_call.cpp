/*
 * Wraps callData for writes that return nothing, turning its two outcomes into done(true), or a
 * snack bar followed by done(false).
 */
#include "shared/data_call.h"

#include "shared/failure_reason.h"
#include "shared/snack_bar.h"

namespace vd {

void saveInBackground(QObject* context, std::function<void()> write, std::function<void(bool saved)> done) {
    callData(
        context, std::move(write),
        [done](std::monostate) {
            // Calling an empty std::function would throw.
            if (done)
                done(true);
        },
        [done](std::exception_ptr error) {
            showSnackBarNow(SnackBarMessenger::root(), writeFailedText(error));
            if (done)
                done(false);
        });
}

} // namespace vd
