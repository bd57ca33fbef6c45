/*
 * Replaces secrets in a text with a fixed mark, in four regular expression passes from the most
 * specific shape to the most general. The patterns are compiled on first use and kept, and the
 * text around a match stays readable.
 */
#include "shared/redact_secrets.h"

#include <QRegularExpression>

namespace vd {

namespace {
const QString kRedacted = QStringLiteral("<redacted>");

// Keys of query strings, headers and config lines that carry secrets.
const QRegularExpression& namedSecret() {
    // Name, separator and quotes are kept: "api_key": "abc" becomes "api_key": "<redacted>".
    static const QRegularExpression re(
        QStringLiteral("\\b((?:x-)?api[_-]?key|apikey|appid|app_id|access[_-]?token|refresh[_-]?token|token|"
                       "secret|client[_-]?secret|password|passwd|passphrase|pin|key)(\"?\\s*[:=]\\s*\"?)([^\\s\"&,;}]+)"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}
const QRegularExpression& bearer() {
    static const QRegularExpression re(QStringLiteral("\\b(Bearer|Basic)\\s+[A-Za-z0-9._~+/=-]+"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}
const QRegularExpression& urlQuery() {
    static const QRegularExpression re(QStringLiteral("(\\b[a-z][a-z0-9+.-]*://[^\\s?#\"']*)\\?[^\\s#\"']*"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}
// Long runs of hex or base64 look like keys whatever their label.
const QRegularExpression& keyLooking() {
    // The two lookaheads ask for a digit and a letter in the run, so 32 letters alone do not
    // match.
    static const QRegularExpression re(QStringLiteral("\\b(?=[A-Za-z0-9_+/-]*[0-9])(?=[A-Za-z0-9_+/-]*[A-Za-z])"
                                                      "[A-Za-z0-9_+/-]{32,}={0,2}"));
    return re;
}
} // namespace

QString redactSecrets(const QString& text) {
    if (text.isEmpty())
        return text;
    QString out = text;
    out.replace(urlQuery(), QStringLiteral("\\1?") + kRedacted);
    // Must come before namedSecret, whose value ends at a space: in "token: Bearer abc" it would
    // take just the word Bearer and leave abc with no scheme for this pattern to find.
    out.replace(bearer(), QStringLiteral("\\1 ") + kRedacted);
    out.replace(namedSecret(), QStringLiteral("\\1\\2") + kRedacted);
    out.replace(keyLooking(), kRedacted);
    return out;
}

} // namespace vd
