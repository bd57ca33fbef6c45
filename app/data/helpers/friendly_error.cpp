#include "data/helpers/friendly_error.h"

#include "data/api/failure.h"

namespace vd {

namespace {
const QString kTimedOut = QStringLiteral(" — the request timed out. Check your connection and try again.");
const QString kNoConnection = QStringLiteral(" — couldn't connect. Check your internet connection.");
const QString kTryAgain = QStringLiteral(". Please try again.");

QString baseFor(const std::optional<QString>& subject) {
    return subject ? QStringLiteral("Couldn't load ") + *subject : QStringLiteral("Something went wrong");
}

QString fromNetworkFailure(const NetworkFailure& e, const QString& base) {
    switch (e.source) {
    case NetworkFailure::Source::socket:
        return base + kNoConnection;
    case NetworkFailure::Source::timeout:
        return base + kTimedOut;
    case NetworkFailure::Source::http:
        break;
    }
    switch (e.httpKind) {
    case HttpError::Kind::connectTimeout:
    case HttpError::Kind::sendTimeout:
    case HttpError::Kind::receiveTimeout:
        return base + kTimedOut;
    case HttpError::Kind::badCertificate:
        return base + QStringLiteral(" — a secure connection couldn't be established.");
    case HttpError::Kind::badResponse:
        return friendlyErrorForStatus(e.status, base);
    case HttpError::Kind::badBody:
        return base + kTryAgain;
    case HttpError::Kind::cancelled:
        return base + QStringLiteral(" — the request was cancelled.");
    case HttpError::Kind::connectionError:
        return base + kNoConnection;
    case HttpError::Kind::unknown:
        return base + (e.causedBySocket ? kNoConnection : kTryAgain);
    }
    return base + kTryAgain;
}
} // namespace

QString friendlyErrorForStatus(std::optional<int> status, const QString& base) {
    if (!status)
        return base + kTryAgain;
    const int s = *status;
    if (s == 401 || s == 403)
        return base + QStringLiteral(" — the service rejected the request. Check your API key in Settings.");
    if (s == 404)
        return base + QStringLiteral(" — the service had nothing for that.");
    if (s == 429)
        return base + QStringLiteral(
                          " — the service is busy right now (rate-limited). Wait a moment and try again.");
    if (s >= 500)
        return base + QStringLiteral(" — the service is having trouble right now. Try again later.");
    return base + kTryAgain;
}

QString friendlyError(const std::exception& error, const std::optional<QString>& subject) {
    // A façade's failure thrown on through a provider names its network failure as a value.
    if (const auto* thrown = dynamic_cast<const ThrownFailure*>(&error))
        return friendlyError(thrown->failure().network, subject);
    return friendlyError(NetworkFailure::of(error), subject);
}

QString friendlyError(const std::optional<NetworkFailure>& network, const std::optional<QString>& subject) {
    const QString base = baseFor(subject);
    return network ? fromNetworkFailure(*network, base) : base + kTryAgain;
}

QString friendlyError(std::exception_ptr error, const std::optional<QString>& subject) {
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            return friendlyError(e, subject);
        } catch (...) {
        }
    }
    return baseFor(subject) + kTryAgain;
}

} // namespace vd
