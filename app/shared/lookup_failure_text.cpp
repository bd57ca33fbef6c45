/*
 * Turns a failure into one translated sentence. lookupFailureText is the entry: failures of the
 * HTTP client go to httpFailureText, which looks at the bad body first, then the status, then the
 * kind, and all others go to placeFailureText, which tells only a time-out, a missing connection
 * and the rest apart. The overload for an exception converts it with failureOf and then takes the
 * same path.
 */
#include "shared/lookup_failure_text.h"

#include "l10n/app_localizations.h"
#include "platform/http_error.h"

namespace vd {

namespace {
// The kind's own name stands in for a failure without a message: it is what a bug report needs.
QString kindName(HttpError::Kind kind) {
    // There is no default, so a compiler can warn when a new kind is left out; a value outside the
    // list still ends as "unknown" below the switch.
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
QString badAnswerReason(const NetworkFailure& e, const QString& errorText) {
    QString text = errorText.trimmed();
    const qsizetype colon = text.indexOf(QLatin1String(": "));
    if (colon >= 0)
        text = text.mid(colon + 2);
    // The status is cut only where the text really ends with it; a status in the middle stays.
    if (e.status) {
        const QString status = httpStatusSuffix(*e.status);
        if (text.endsWith(status))
            text.chop(status.size());
    }
    return text.isEmpty() ? kindName(e.httpKind) : text;
}

QString httpFailureText(const NetworkFailure& e, const QString& errorText) {
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    // An answer that arrived but could not be used (too large, malformed, impossible coordinates)
    // is no network error, whatever its status.
    if (e.httpKind == HttpError::Kind::badBody)
        return t.placeBadAnswer(badAnswerReason(e, errorText));
    // A status outranks the kind: a receiveTimeout that carries a status is worded by its number,
    // not as a time-out.
    if (e.status)
        return t.placeNetworkErrorStatus(QString::number(*e.status));
    switch (e.httpKind) {
    case HttpError::Kind::connectTimeout:
    case HttpError::Kind::receiveTimeout:
        return t.placeNetworkTimedOut();
    case HttpError::Kind::connectionError:
        return t.placeNoConnection();
    default:
        break;
    }
    const QString message = errorText.trimmed();
    return t.placeNetworkErrorMessage(message.isEmpty() ? kindName(e.httpKind) : message);
}

} // namespace

QString lookupFailureText(const Failure& failure, const QString& subject) {
    // The subject is not used on this path, because the HTTP sentences do not name what was looked
    // up.
    if (failure.network && failure.network->source == NetworkFailure::Source::http)
        return httpFailureText(*failure.network, failure.errorText);
    return placeFailureText(failure, subject);
}

QString placeFailureText(const Failure& failure, const QString& subject) {
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    // The time-out is tested first, so a failure that is both timed out and offline reads as a
    // time-out.
    if (failure.network && failure.network->timedOut())
        return t.placeLoadFailedTimedOut(subject);
    if (failure.network && failure.network->isOffline())
        return t.placeLoadFailedNoConnection(subject);
    return t.placeLoadFailed(subject);
}

QString lookupFailureText(std::exception_ptr error, const QString& subject) {
    return lookupFailureText(failureOf(error), subject);
}

} // namespace vd
