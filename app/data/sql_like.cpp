/*
 * Builds LIKE patterns by escaping the text first and adding wildcards afterwards, so the added
 * ones keep their meaning.
 */
#include "data/sql_like.h"

namespace vd {

QString likeEscaped(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 4);
    for (const QChar c : text) {
        // "50%_a!" becomes "50!%!_a!!".
        if (c == u'%' || c == u'_' || c == u'!')
            escaped += u'!';
        escaped += c;
    }
    return escaped;
}

QString likeContaining(const QString& text) {
    return u'%' + likeEscaped(text) + u'%';
}

QString likeStartingWith(const QString& text) {
    return likeEscaped(text) + u'%';
}

} // namespace vd
