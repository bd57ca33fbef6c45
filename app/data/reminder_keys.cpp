#include "data/reminder_keys.h"

#include "data/sql_like.h"

#include <QRegularExpression>

namespace vd {

QString bracketedKey(const QString& key) {
    return u'[' + key + u']';
}

QString keyLikePattern(const QString& key) {
    return likeContaining(bracketedKey(key));
}

QString keyPrefixLikePattern(const QString& prefix) {
    return likeContaining(u'[' + prefix);
}

QString lifecycleKey(const QString& ruleId, int year, bool spring, const std::optional<QString>& plantingId) {
    QString key = QStringLiteral("lifecycle-%1-%2").arg(ruleId).arg(year);
    if (spring)
        key += QStringLiteral("-spring");
    if (plantingId)
        key += u'@' + *plantingId;
    return key;
}

std::optional<LifecycleKey> lifecycleKeyIn(const QString& notes) {
    // The rule id runs to the last hyphen before the four-digit year, so ids with hyphens and
    // digits of their own are read whole.
    static const QRegularExpression pattern(
        QStringLiteral("\\[lifecycle-([^@\\]]+)-([0-9]{4})(-spring)?(?:@([^\\]]+))?\\]"));
    for (auto it = pattern.globalMatch(notes); it.hasNext();) {
        const auto match = it.next();
        const QString ruleId = match.captured(1);
        if (ruleId.startsWith(QLatin1String("sow-indoor-")) ||
            ruleId.startsWith(QLatin1String("sow-outdoor-")))
            continue;
        LifecycleKey key{ruleId, match.captured(2).toInt(), match.hasCaptured(3), std::nullopt};
        if (match.hasCaptured(4))
            key.plantingId = match.captured(4);
        return key;
    }
    return std::nullopt;
}

bool isLowerCaseUuid(QStringView text) {
    if (text.size() != 36)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != u'-')
                return false;
        } else if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) {
            return false;
        }
    }
    return true;
}

QString mutedSuppressionKey(const QString& key) {
    struct Family {
        QLatin1String prefix;
        bool byUuid; // the family is the prefix and the UUID that follows it
        QLatin1String family;
    };
    static constexpr Family families[] = {
        {QLatin1String("rainfed-"), false, QLatin1String("rainfed")},
        {QLatin1String("cold-front-bundle-"), false, QLatin1String("cold-front-bundle")},
        {QLatin1String("succession-"), true, {}},
        {QLatin1String("irrigation-tweak-"), true, {}},
        {QLatin1String("irrigation-resume:"), false, QLatin1String("irrigation-resume")},
    };
    for (const Family& f : families) {
        if (!key.startsWith(f.prefix))
            continue;
        if (!f.byUuid)
            return QString(f.family);
        const qsizetype end = f.prefix.size() + 36;
        if (key.size() >= end && isLowerCaseUuid(QStringView(key).mid(f.prefix.size(), 36)))
            return key.left(end);
    }
    return key;
}

} // namespace vd
