#include "shared/lookup_failure_text.h"

#include "l10n/app_localizations.h"
#include "platform/http_error.h"
#include "shared/failure_reason.h"

namespace vd {

namespace {
// The kind's own name stands in for a failure without a message: it is what a bug report needs.
QString kindName(HttpError::Kind kind) {
    switch (kind) {
    case HttpError::Kind::connectTimeout:
        return QStringLiteral("connectTimeout");
    case HttpError::Kind::sendTimeout:
        return QStringLiteral("sendTimeout");
    case HttpError::Kind::receiveTimeout:
        return QStringLiteral("receiveTimeout");
    case HttpError::Kind::badCertificate:
        return QStringLiteral("badCertificate");
    case HttpError::Kind::badResponse:
        return QStringLiteral("badResponse");
    case HttpError::Kind::badBody:
        return QStringLiteral("badBody");
    case HttpError::Kind::cancelled:
        return QStringLiteral("cancelled");
    case HttpError::Kind::connectionError:
        return QStringLiteral("connectionError");
    case HttpError::Kind::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

// What was wrong with an answer, without the address before it or the status after it.
QString badAnswerReason(const HttpError& e) {
    QString text = QString::fromUtf8(e.what()).trimmed();
    const qsizetype colon = text.indexOf(QLatin1String(": "));
    if (colon >= 0)
        text = text.mid(colon + 2);
    if (e.status()) {
        const QString status = QStringLiteral(" (status %1)").arg(*e.status());
        if (text.endsWith(status))
            text.chop(status.size());
    }
    return text.isEmpty() ? kindName(e.kind()) : text;
}

QString httpFailureText(const HttpError& e) {
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    // An answer that arrived but could not be used (too large, malformed, impossible coordinates)
    // is no network error, whatever its status.
    if (e.kind() == HttpError::Kind::badBody)
        return t.placeBadAnswer(badAnswerReason(e));
    if (e.status())
        return t.placeNetworkErrorStatus(QString::number(*e.status()));
    switch (e.kind()) {
    case HttpError::Kind::connectTimeout:
    case HttpError::Kind::receiveTimeout:
        return t.placeNetworkTimedOut();
    case HttpError::Kind::connectionError:
        return t.placeNoConnection();
    default:
        break;
    }
    const QString message = QString::fromUtf8(e.what()).trimmed();
    return t.placeNetworkErrorMessage(message.isEmpty() ? kindName(e.kind()) : message);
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
    return placeFailureText(error, subject);
}

QString placeFailureText(std::exception_ptr error, const QString& subject) {
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    error = unwrappedFailure(error);
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const HttpError& e) {
            if (e.kind() == HttpError::Kind::connectTimeout || e.kind() == HttpError::Kind::sendTimeout ||
                e.kind() == HttpError::Kind::receiveTimeout)
                return t.placeLoadFailedTimedOut(subject);
            if (e.isOffline())
                return t.placeLoadFailedNoConnection(subject);
        } catch (const SocketError&) {
            return t.placeLoadFailedNoConnection(subject);
        } catch (const TimeoutError&) {
            return t.placeLoadFailedTimedOut(subject);
        } catch (...) {
        }
    }
    return t.placeLoadFailed(subject);
}

} // namespace vd
