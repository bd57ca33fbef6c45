/*
 * Fetches a country's MeteoAlarm feed and turns its entries into alerts for one point. A caller
 * gets the feed name from meteoAlarmCountrySlug and passes it to activeAlertsForCountry, which
 * downloads the text and hands it to parseFeed along with the shared area boxes. parseEntry then
 * drops entries by kind, area and expiry and fills the gaps in the rest from other fields. A feed
 * that cannot be fetched or parsed gives an empty optional, whereas one unusable entry is just
 * left out and the others are kept.
 */
#include "data/services/alerts/meteoalarm_alerts_service.h"

#include "data/helpers/exception_text.h"
#include "data/services/alerts/cap_alert.h"
#include "platform/clock.h"

#include <QDebug>
#include <QRegularExpression>

namespace vd {

namespace {

// Pairs a country code with the last part of its feed path. Codes must be in capitals, because
// meteoAlarmCountrySlug raises its input to capitals before comparing. Two codes may share a feed,
// as GB and UK do.
struct CountryFeed {
    const char* code;
    const char* slug;
};

constexpr CountryFeed kFeeds[] = {
    {"AT", "austria"},         {"BE", "belgium"}, {"BG", "bulgaria"},    {"HR", "croatia"},
    {"CY", "cyprus"},          {"CZ", "czechia"}, {"DK", "denmark"},     {"EE", "estonia"},
    {"FI", "finland"},         {"FR", "france"},  {"DE", "germany"},     {"GR", "greece"},
    {"HU", "hungary"},         {"IS", "iceland"}, {"IE", "ireland"},     {"IL", "israel"},
    {"IT", "italy"},           {"LV", "latvia"},  {"LT", "lithuania"},   {"LU", "luxembourg"},
    {"MT", "malta"},           {"MD", "moldova"}, {"ME", "montenegro"},  {"NL", "netherlands"},
    {"MK", "north-macedonia"}, {"NO", "norway"},  {"PL", "poland"},      {"PT", "portugal"},
    {"RO", "romania"},         {"RS", "serbia"},  {"SK", "slovakia"},    {"SI", "slovenia"},
    {"ES", "spain"},           {"SE", "sweden"},  {"CH", "switzerland"}, {"GB", "united-kingdom"},
    {"UK", "united-kingdom"},
};

// Maps the number at the start of an awareness type to a kind. A number listed as "other" is still
// a match, so the word rules are not tried for it and the entry is dropped as irrelevant.
struct TypeKind {
    const char* code;
    GardenAlertKind kind;
};

constexpr TypeKind kTypeKinds[] = {
    {"1", GardenAlertKind::wind},  {"2", GardenAlertKind::snowIce}, {"3", GardenAlertKind::thunderstorm},
    {"4", GardenAlertKind::other}, {"5", GardenAlertKind::heat},    {"6", GardenAlertKind::freeze},
    {"7", GardenAlertKind::other}, {"8", GardenAlertKind::fire},    {"9", GardenAlertKind::other},
    {"10", GardenAlertKind::rain}, {"11", GardenAlertKind::other},  {"12", GardenAlertKind::other},
};

// Words are looked for anywhere inside lower-case text, so they must be written in lower case
// here.
struct WordKind {
    std::initializer_list<const char*> words;
    GardenAlertKind kind;
};

// First match wins; MeteoAlarm's frost warnings count as freeze.
const WordKind kWordKinds[] = {
    {{"thunderstorm", "thunder"}, GardenAlertKind::thunderstorm},
    {{"tornado"}, GardenAlertKind::tornado},
    {{"forest-fire", "forest fire", "wildfire"}, GardenAlertKind::fire},
    {{"high-temperature", "high temperature", "heat"}, GardenAlertKind::heat},
    {{"low-temperature", "low temperature", "frost", "freeze", "cold"}, GardenAlertKind::freeze},
    {{"snow", "blizzard", "ice"}, GardenAlertKind::snowIce},
    {{"wind", "gale"}, GardenAlertKind::wind},
    {{"rain"}, GardenAlertKind::rain},
};

} // namespace

std::optional<NormalizedAlert> MeteoAlarmAlertsService::parseEntry(const CapElement& entry,
                                                                   const MeteoAlarmAreaBoxes& boxes,
                                                                   double latitude, double longitude,
                                                                   const QDateTime& now) {
    const auto entryId = capText(entry, QLatin1String("id"));
    if (!entryId)
        return std::nullopt;
    const auto parameters = capParameters(entry);
    const auto title = capText(entry, QLatin1String("title"));
    // The event name comes from the entry, else from its title, else a general wording, so it is
    // set even for sparse entries. It also feeds the word rules that choose the kind.
    const QString event = capText(entry, QLatin1String("event"))
                              .value_or(MeteoAlarmAlertsService::_eventFromTitle(title).value_or(
                                  QStringLiteral("Weather warning")));
    const auto awarenessType =
        parameters.contains(QStringLiteral("awareness_type"))
            ? std::optional<QString>(parameters.value(QStringLiteral("awareness_type")))
            : std::nullopt;
    const GardenAlertKind kind = gardenAlertKindForMeteoAlarm(awarenessType, event);
    if (!isGardenRelevantAlertKind(kind))
        return std::nullopt;
    // May hold several codes separated by commas, which covers takes apart. With no code the entry
    // is kept without any check of place.
    const QString area = capGeocodes(entry).value(QStringLiteral("EMMA_ID"));
    if (!area.isEmpty() && !boxes.covers(area, latitude, longitude))
        return std::nullopt;
    const auto expires = parseCapTime(capText(entry, QLatin1String("expires")));
    // An entry without a readable expiry is dropped, since nothing would tell when it ends. One
    // that expires exactly now is still kept.
    if (!expires || *expires < now)
        return std::nullopt;
    const auto onset = parseCapTime(capText(entry, QLatin1String("onset")));
    const auto effective = parseCapTime(capText(entry, QLatin1String("effective")));
    const auto capSeverity = capText(entry, QLatin1String("severity"));
    const auto level = parameters.contains(QStringLiteral("awareness_level"))
                           ? std::optional<QString>(parameters.value(QStringLiteral("awareness_level")))
                           : std::nullopt;
    auto description = capText(entry, QLatin1String("description"));
    if (!description)
        description = capText(entry, QLatin1String("summary"));
    // With an area code the id is built from area and kind, not from the entry id, so a reissued
    // warning for the same area and kind keeps its id, and two such entries in one feed share it.
    // Without an area the entry id keeps alerts apart. The severity of the entry goes before the
    // one read from the awareness level, and a missing effective time falls back to the onset,
    // then to now.
    return NormalizedAlert{
        .id = area.isEmpty() ? QStringLiteral("meteoalarm:") + *entryId
                             : QStringLiteral("meteoalarm:") + area + QLatin1Char(':') + enumName(kind),
        .event = event,
        .kind = kind,
        .severity = normalizeCapSeverity(capSeverity ? capSeverity
                                                     : MeteoAlarmAlertsService::_severityFromLevel(level)),
        .urgency = normalizeCapUrgency(capText(entry, QLatin1String("urgency"))),
        .headline = title,
        .description = description,
        .effective = effective ? *effective
                     : onset   ? *onset
                               : now,
        .expires = *expires,
        .onset = onset,
        .areaDescription = capText(entry, QLatin1String("areaDesc")),
        .suggestedAction = optionalAction(suggestedActionForKind(kind)),
    };
}

MeteoAlarmAlertsService::MeteoAlarmAlertsService()
    : MeteoAlarmAlertsService(defaultClient()) {}
MeteoAlarmAlertsService::MeteoAlarmAlertsService(HttpClient client)
    : m_client(std::move(client)) {}

HttpClient MeteoAlarmAlertsService::defaultClient() {
    return HttpClient({.service = QString::fromLatin1(kService),
                       .defaultBaseUrl = QStringLiteral("https://feeds.meteoalarm.org"),
                       .connectTimeoutMs = 15000,
                       .receiveTimeoutMs = 30000,
                       .deadlineMs = 60000,
                       .accept = "application/atom+xml, application/xml"});
}

std::optional<std::vector<NormalizedAlert>>
MeteoAlarmAlertsService::activeAlertsForCountry(const QString& slug, double latitude,
                                                double longitude) const {
    try {
        const HttpResponse response = m_client.send(
            HttpRequest{.path = QStringLiteral("/feeds/meteoalarm-legacy-atom-") + HttpClient::segment(slug),
                        .statuses = StatusPolicy::successOnly()});
        const QString text = response.text();
        // A feed without warnings is still an Atom document; an empty answer is no feed at all.
        if (text.trimmed().isEmpty())
            throw std::runtime_error("the feed is empty");
        // If the table could not be loaded this is an empty one, and then each area code counts as
        // covering the point: warnings from the whole country are kept rather than lost.
        const auto boxes = MeteoAlarmAreaBoxes::shared();
        return parseFeed(text, *boxes, latitude, longitude);
    } catch (...) {
        qInfo().noquote() << QStringLiteral("MeteoAlarm fetch failed for ") + slug + QStringLiteral(": ") +
                                 exceptionText(std::current_exception());
        return std::nullopt;
    }
}

std::optional<std::vector<NormalizedAlert>>
MeteoAlarmAlertsService::parseFeed(const QString& feed, const MeteoAlarmAreaBoxes& boxes, double latitude,
                                   double longitude) {
    QString error;
    const auto doc = CapDocument::parse(feed, &error);
    if (!doc) {
        qInfo().noquote() << QStringLiteral("MeteoAlarm feed parse failed: ") + error;
        return std::nullopt;
    }
    // Read once, so all entries of the feed are judged against the same moment.
    const QDateTime now = Clock::now();
    std::vector<NormalizedAlert> alerts;
    const CapElement root = doc->root();
    auto entries = root.descendants(QLatin1String("entry"));
    // The search covers what lies below the root, so a document that is itself a single entry has
    // to be added by hand.
    if (root.localName() == QLatin1String("entry"))
        entries.insert(entries.begin(), root);
    for (const CapElement& entry : entries)
        if (auto alert = parseEntry(entry, boxes, latitude, longitude, now))
            alerts.push_back(std::move(*alert));
    return alerts;
}

// Takes the event out of a title that starts with a colour: "Orange Wind Warning issued for
// Austria" gives "Wind Warning". A title without a leading colour, or without one of the three
// closing words, gives none.
std::optional<QString> MeteoAlarmAlertsService::_eventFromTitle(const std::optional<QString>& title) {
    if (!title)
        return std::nullopt;
    // The match is lazy and ends at the first closing word, but "warning" is tried before "watch"
    // and "advisory". "Red flood watch and wind warning" therefore gives "flood watch and wind
    // warning". Being static, the pattern is built only once.
    static const QRegularExpression pattern(
        QStringLiteral("^(?:Red|Orange|Yellow|Green)\\s+(.*?warning|.*?watch|.*?advisory)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(*title);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).trimmed();
}

// Reads a level of the form "number; colour; severity", from which the later parts may be missing.
// Used only when the entry has no severity of its own.
std::optional<QString> MeteoAlarmAlertsService::_severityFromLevel(const std::optional<QString>& level) {
    if (!level)
        return std::nullopt;
    QStringList parts = level->split(QLatin1Char(';'));
    for (QString& part : parts)
        part = part.trimmed();
    // A third part is returned as sent and normalized by the caller: "2; yellow; Moderate" gives
    // "Moderate". If it is empty or absent the colour decides, so "3; orange" gives "Severe".
    if (parts.size() >= 3 && !parts[2].isEmpty())
        return parts[2];
    // A single part is compared as written: "Red" is not "red".
    const QString key = parts.size() >= 2 ? parts[1].toLower() : parts[0];
    if (key == QLatin1String("red") || key == QLatin1String("4"))
        return QStringLiteral("Extreme");
    if (key == QLatin1String("orange") || key == QLatin1String("3"))
        return QStringLiteral("Severe");
    if (key == QLatin1String("yellow") || key == QLatin1String("2"))
        return QStringLiteral("Moderate");
    // Green and any unknown colour or number end up here, so a level that is present always yields
    // a severity.
    return QStringLiteral("Minor");
}

std::optional<QString> meteoAlarmCountrySlug(const std::optional<QString>& countryCode) {
    if (!countryCode)
        return std::nullopt;
    const QString code = countryCode->toUpper();
    for (const CountryFeed& feed : kFeeds)
        if (code == QLatin1String(feed.code))
            return QString::fromLatin1(feed.slug);
    return std::nullopt;
}

GardenAlertKind gardenAlertKindForMeteoAlarm(const std::optional<QString>& awarenessType,
                                             const QString& event) {
    if (awarenessType) {
        // Only the part before the first semicolon is compared, and as a whole: "5;
        // high-temperature" gives "5" and so heat, and "10" is not taken for "1".
        const QString code = awarenessType->section(QLatin1Char(';'), 0, 0).trimmed();
        for (const TypeKind& t : kTypeKinds)
            if (code == QLatin1String(t.code))
                return t.kind;
    }
    // Reached when the type is missing or its number is not in the table. The text of the type is
    // searched too, since it can name the hazard when the event does not.
    const QString text = (event + QLatin1Char(' ') + awarenessType.value_or(QString())).toLower();
    // The order of the rules decides, not the order of the words in the text: "Wind and snow
    // warning" becomes snowIce because that rule stands before the wind rule.
    for (const WordKind& rule : kWordKinds)
        for (const char* word : rule.words)
            if (text.contains(QLatin1String(word)))
                return rule.kind;
    return GardenAlertKind::other;
}

} // namespace vd
