/*
 * Strips a plant name to the part worth looking up, and lower-cases that into the key under which
 * answers are cached.
 */
#include "data/services/natives/public/native_name_key.h"

#include <QRegularExpression>

namespace vd {

QString nativeLookupQuery(const QString& name) {
    static const QRegularExpression singleQuoted(QStringLiteral("'[^']*'"));
    static const QRegularExpression doubleQuoted(QStringLiteral("\"[^\"]*\""));
    static const QRegularExpression parenthesised(QStringLiteral("\\([^)]*\\)"));
    static const QRegularExpression rankMarker(QStringLiteral("\\b(subsp|ssp|var|f|cv)\\.\\s.*$"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString text = name;
    // Curly quotes are straightened first, since the quote patterns match only straight ones.
    text.replace(QChar(0x2018), QLatin1Char('\'')).replace(QChar(0x2019), QLatin1Char('\''));
    text.replace(QChar(0x201C), QLatin1Char('"')).replace(QChar(0x201D), QLatin1Char('"'));
    // A rank marker goes with what follows it: "Acer rubrum var. trilobum" leaves "Acer rubrum".
    text.remove(singleQuoted).remove(doubleQuoted).remove(parenthesised).remove(rankMarker);
    text = text.replace(blanks, QStringLiteral(" ")).trimmed();
    // A name made up only of removed parts, such as a lone quoted cultivar, comes back as given.
    return text.isEmpty() ? name : text;
}

QString nativeLookupKey(const QString& latinName) {
    return nativeLookupQuery(latinName).toLower();
}

} // namespace vd
