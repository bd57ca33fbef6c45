#include "data/services/alerts/cap_alert.h"

namespace vd {

namespace {

std::optional<QString> trimmedText(const std::optional<CapElement>& element) {
    if (!element)
        return std::nullopt;
    QString text = element->innerText().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// Calls `take(name, value)` for each pair element of that local name with both sides present.
template <class F> void forEachPair(const CapElement& element, QLatin1String pairName, F&& take) {
    for (const CapElement& pair : element.descendants(pairName)) {
        const auto name = trimmedText(pair.child(QLatin1String("valueName")));
        const auto value = trimmedText(pair.child(QLatin1String("value")));
        if (name && value)
            take(*name, *value);
    }
}

QString mapWord(const std::optional<QString>& text, std::initializer_list<const char*> words) {
    if (text) {
        const QString key = text->trimmed().toLower();
        for (const char* word : words) {
            const QString w = QString::fromLatin1(word);
            if (key == w.toLower())
                return w;
        }
    }
    return QStringLiteral("Unknown");
}

} // namespace

std::optional<CapElement> capChild(const CapElement& element, QLatin1String name) {
    return element.child(name);
}

std::optional<QString> capText(const CapElement& element, QLatin1String name) {
    return trimmedText(element.child(name));
}

QMap<QString, QString> capParameters(const CapElement& element) {
    QMap<QString, QString> out;
    forEachPair(element, QLatin1String("parameter"), [&](const QString& name, const QString& value) {
        if (!out.contains(name))
            out.insert(name, value);
    });
    return out;
}

QMap<QString, QString> capGeocodes(const CapElement& element) {
    QMap<QString, QString> out;
    forEachPair(element, QLatin1String("geocode"), [&](const QString& name, const QString& value) {
        auto it = out.find(name);
        if (it == out.end())
            out.insert(name, value);
        else
            *it += QLatin1Char(',') + value;
    });
    return out;
}

std::optional<QDateTime> parseIsoDateTime(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // A calendar date alone names no zone: it is read as that day's start in UTC, never in the
    // computer's zone.
    if (t.size() == 10) {
        const QDate day = QDate::fromString(t, Qt::ISODate);
        if (!day.isValid())
            return std::nullopt;
        return day.startOfDay(Qt::UTC);
    }
    const QDateTime parsed = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed.toUTC();
}

std::optional<QDateTime> parseCapTime(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    return parseIsoDateTime(*text);
}

QString normalizeCapSeverity(const std::optional<QString>& text) {
    return mapWord(text, {"Extreme", "Severe", "Moderate", "Minor"});
}

QString normalizeCapUrgency(const std::optional<QString>& text) {
    return mapWord(text, {"Immediate", "Expected", "Future", "Past"});
}

bool pointInPolygon(const std::vector<std::pair<double, double>>& ring, double latitude, double longitude) {
    if (ring.size() < 3)
        return false;
    bool inside = false;
    std::size_t j = ring.size() - 1;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const auto [ai, oi] = ring[i];
        const auto [aj, oj] = ring[j];
        if ((ai > latitude) != (aj > latitude)) {
            const double x = (oj - oi) * (latitude - ai) / (aj - ai) + oi;
            if (longitude < x)
                inside = !inside;
        }
        j = i;
    }
    return inside;
}

} // namespace vd
