#include "shared/lookup_failure_text.h"

#include "platform/http_error.h"
#include "shared/failure_reason.h"
#include "shared/friendly_error.h"

namespace vd {

namespace {
QString kindName(HttpError::Kind kind) {
    switch (kind) {
    case HttpError::Kind::connectTimeout: return QStringLiteral("connectTimeout");
    case HttpError::Kind::sendTimeout: return QStringLiteral("sendTimeout");
    case HttpError::Kind::receiveTimeout: return QStringLiteral("receiveTimeout");
    case HttpError::Kind::badCertificate: return QStringLiteral("badCertificate");
    case HttpError::Kind::badResponse: return QStringLiteral("badResponse");
    case HttpError::Kind::badBody: return QStringLiteral("badBody");
    case HttpError::Kind::cancelled: return QStringLiteral("cancelled");
    case HttpError::Kind::connectionError: return QStringLiteral("connectionError");
    case HttpError::Kind::unknown: break;
    }
    return QStringLiteral("unknown");
}

QString httpFailureText(const HttpError& e) {
    if (e.status())
        return QStringLiteral("Network error (HTTP %1). Try again in a moment.").arg(*e.status());
    switch (e.kind()) {
    case HttpError::Kind::connectTimeout:
    case HttpError::Kind::receiveTimeout:
        return QStringLiteral("Network timed out. Check your connection.");
    case HttpError::Kind::connectionError:
        return QStringLiteral("No network connection.");
    default:
        break;
    }
    const QString message = QString::fromUtf8(e.what()).trimmed();
    return QStringLiteral("Network error: ") + (message.isEmpty() ? kindName(e.kind()) : message);
}

} // namespace

QString lookupFailureText(std::exception_ptr error, const QString& subject) {
    error = unwrappedFailure(error);
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const HttpError& e) {
            return httpFailureText(e);
        } catch (...) {
        }
    }
    return friendlyError(error, subject);
}

} // namespace vd
