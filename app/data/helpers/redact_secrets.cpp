#include "data/helpers/redact_secrets.h"

#include <QRegularExpression>

namespace vd {

namespace {
const QString kRedacted = QStringLiteral("<redacted>");

// Keys of query strings, headers and config lines that carry secrets.
const QRegularExpression& namedSecret() {
    static const QRegularExpression re(
        QStringLiteral("\\b((?:x-)?api[_-]?key|apikey|appid|app_id|access[_-]?token|refresh[_-]?token|token|"
                       "secret|client[_-]?secret|password|passwd|passphrase|pin|key)(\"?\\s*[:=]\\s*\"?)([^"
                       "\\s\"&,;}]+)"),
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
// Long runs of letters and digits look like keys whatever their label. A run that starts inside a
// path ("/", ".") is a file name, not a key.
const QRegularExpression& keyLooking() {
    static const QRegularExpression re(QStringLiteral("(?<![A-Za-z0-9_+/.\\\\-])"
                                                      "(?=[A-Za-z0-9_+/-]*[0-9])(?=[A-Za-z0-9_+/-]*[A-Za-z])"
                                                      "[A-Za-z0-9_+-][A-Za-z0-9_+/-]{31,}={0,2}"));
    return re;
}
// What a reader of a log needs and no secret looks like: UUIDs (row ids) and SHA-256 hashes
// (file and catalogue fingerprints).
const QRegularExpression& keptIdentifier() {
    static const QRegularExpression re(QStringLiteral(
        "(?<![0-9A-Za-z])(?:[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}|"
        "[0-9a-fA-F]{64})(?![0-9A-Za-z])"));
    return re;
}

// Replaces key-looking runs, leaving the kept identifiers as they are.
QString redactKeyLooking(const QString& text) {
    // The kept identifiers step aside as markers that no rule matches, then come back.
    QStringList kept;
    QString masked;
    qsizetype last = 0;
    for (auto it = keptIdentifier().globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        masked += text.mid(last, match.capturedStart() - last);
        masked += QChar(0xE000) + QString::number(kept.size()) + QChar(0xE001);
        kept << match.captured();
        last = match.capturedEnd();
    }
    masked += text.mid(last);
    masked.replace(keyLooking(), kRedacted);
    for (qsizetype i = 0; i < kept.size(); ++i)
        masked.replace(QChar(0xE000) + QString::number(i) + QChar(0xE001), kept[i]);
    return masked;
}
} // namespace

QString redactSecrets(const QString& text) {
    if (text.isEmpty())
        return text;
    QString out = text;
    out.replace(urlQuery(), QStringLiteral("\\1?") + kRedacted);
    out.replace(bearer(), QStringLiteral("\\1 ") + kRedacted);
    out.replace(namedSecret(), QStringLiteral("\\1\\2") + kRedacted);
    return redactKeyLooking(out);
}

} // namespace vd
