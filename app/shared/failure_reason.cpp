#include "shared/failure_reason.h"

#include "data/errors.h"
#include "shared/providers/async_value.h"

#include <QUnhandledException>

namespace vd {

std::exception_ptr unwrappedFailure(std::exception_ptr error) {
    if (!error)
        return error;
    try {
        std::rethrow_exception(error);
    } catch (const QUnhandledException& wrapped) {
        return wrapped.exception() ? wrapped.exception() : error;
    } catch (...) {
        return error;
    }
}

QString failureReason(std::exception_ptr error) {
    error = unwrappedFailure(error);
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const SqliteError& e) {
        return e.message();
    } catch (const StateError& e) {
        return e.message();
    } catch (const InvalidDataException& e) {
        return e.message();
    } catch (...) {
    }
    return exceptionText(error);
}

} // namespace vd
