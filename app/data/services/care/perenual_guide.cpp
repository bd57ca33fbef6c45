#include "data/services/care/public/perenual_guide.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QStringList>

namespace vd {

namespace {

QString textOf(const QJsonValue& v) {
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble());
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

QString joined(const QJsonValue& v) {
    if (!v.isArray())
        return textOf(v);
    QStringList parts;
    for (const auto& item : v.toArray())
        if (const QString t = textOf(item); !t.isEmpty())
            parts << t;
    return parts.join(QStringLiteral(", "));
}

} // namespace

QString PerenualGuide::stripCultivar(const QString& name) {
    static const QRegularExpression cultivar(QStringLiteral("[‘’'“”(].*$"));
    QString out = name;
    out.remove(cultivar);
    return out.trimmed();
}

QString PerenualGuide::queryName(const QString& cropName, const std::optional<QString>& cropLatin,
                                 const std::optional<QString>& varietyLatin) {
    if (cropLatin && !cropLatin->trimmed().isEmpty())
        return cropLatin->trimmed();
    if (varietyLatin && !varietyLatin->trimmed().isEmpty())
        return stripCultivar(*varietyLatin);
    return cropName.trimmed();
}

std::vector<std::pair<QString, QString>> PerenualGuide::detailRows(const QJsonObject& d) {
    std::vector<std::pair<QString, QString>> rows;
    const auto add = [&](const char* label, const QString& value) {
        if (!value.isEmpty())
            rows.emplace_back(QString::fromLatin1(label), value);
    };
    add("Common name", textOf(d.value(QLatin1String("common_name"))));
    add("Scientific", joined(d.value(QLatin1String("scientific_name"))));
    add("Cycle", textOf(d.value(QLatin1String("cycle"))));
    add("Watering", textOf(d.value(QLatin1String("watering"))));
    add("Sunlight", joined(d.value(QLatin1String("sunlight"))));
    if (d.value(QLatin1String("hardiness")).isObject()) {
        const QJsonObject h = d.value(QLatin1String("hardiness")).toObject();
        add("Hardiness", QStringLiteral("USDA ") + textOf(h.value(QLatin1String("min"))) +
                             QStringLiteral(" – ") + textOf(h.value(QLatin1String("max"))));
    }
    add("Care level", textOf(d.value(QLatin1String("care_level"))));
    add("Origin", joined(d.value(QLatin1String("origin"))));
    if (d.value(QLatin1String("edible_fruit")).toBool())
        add("Edible", QStringLiteral("Yes"));
    return rows;
}

} // namespace vd
