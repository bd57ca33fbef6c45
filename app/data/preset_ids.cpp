#include "data/preset_ids.h"

#include <QCryptographicHash>

namespace vd {

QString PresetIds::slug(const QString& name) {
    const QString lower = name.toLower();
    QString out;
    out.reserve(lower.size());
    bool pendingHyphen = false;
    for (const QChar ch : lower) {
        const bool keep = (ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9');
        if (!keep) {
            pendingHyphen = true;
            continue;
        }
        if (pendingHyphen && !out.isEmpty())
            out += u'-';
        pendingHyphen = false;
        out += ch;
    }
    return out;
}

QString PresetIds::tag(const QString& identity, int length) {
    const QByteArray hex = QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QString::fromLatin1(hex.left(qBound(1, length, int(hex.size()))));
}

QString PresetIds::identityOf(const QString& name) {
    return name.trimmed().normalized(QString::NormalizationForm_C).toCaseFolded();
}

QString PresetIds::cropId(const QString& cropSlug) {
    return QStringLiteral("preset-crop-") + cropSlug;
}

QString PresetIds::careTemplateId(const QString& cropSlug) {
    return QStringLiteral("preset-tmpl-") + cropSlug;
}

QString PresetIds::placeholderVarietyId(const QString& cropSlug) {
    return QStringLiteral("preset-var-") + cropSlug;
}

QString PresetIds::plainVarietyId(const QString& cropSlug, const QString& varietyName) {
    return placeholderVarietyId(cropSlug) + u'-' + slug(varietyName);
}

QString PresetIds::lifecycleRuleId(const QString& cropSlug, int position) {
    return QStringLiteral("preset-clr-") + cropSlug + u'-' + QString::number(position);
}

} // namespace vd
