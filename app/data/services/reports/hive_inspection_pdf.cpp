#include "data/services/reports/hive_inspection_pdf.h"

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/apiary/hive_inspection_trends_service.h"
#include "data/services/apiary/public/inspection_frames.h"
#include "data/tables/hives_table.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "platform/report_files.h"
#include "platform/report_pdf_document.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <nlohmann/json.hpp>

namespace vd {

namespace {

QString pdfOneDecimal(double v) {
    return QString::number(v, 'f', 1);
}

std::optional<QString> triText(const AppLocalizations& t, const std::optional<TriBool>& v) {
    if (!v)
        return std::nullopt;
    switch (*v) {
    case TriBool::yes:
        return t.pdfYes();
    case TriBool::no:
        return t.pdfNo();
    case TriBool::unknown:
        break;
    }
    return t.pdfUnsure();
}

std::optional<QString> wholeText(const std::optional<std::int64_t>& v) {
    return v ? std::optional<QString>(QString::number(*v)) : std::nullopt;
}

} // namespace

HiveInspectionReport HiveInspectionPdf::gather(GardenDatabase& db, const QString& hiveId,
                                               const std::optional<QDateTime>& start) {
    HiveInspectionReport out;
    if (const auto hive = db.hives().findById(hiveId))
        out.hiveName = hive->name;
    if (const auto profile = UserProfileRepository(db).loadProfile())
        out.units = profile->units;
    HiveInspectionTrendsService trends(db);
    for (HiveInspection& i : trends.forHive(hiveId, kMaxInspections).inspections)
        if (!start || i.inspectedAt >= *start)
            out.inspections.push_back(std::move(i));
    out.years = trends.yearlyFor(hiveId);
    return out;
}

std::optional<QString> HiveInspectionPdf::pestList(const std::optional<QString>& json) {
    if (!json || json->trimmed().isEmpty())
        return std::nullopt;
    const auto decoded = nlohmann::json::parse(json->toStdString(), nullptr, false);
    if (decoded.is_discarded() || !decoded.is_array())
        return std::nullopt;
    QStringList names;
    for (const auto& e : decoded)
        if (e.is_string())
            names << QString::fromStdString(e.get<std::string>());
    if (names.isEmpty())
        return std::nullopt;
    return names.join(QStringLiteral(", "));
}

std::optional<QString> HiveInspectionPdf::weatherLine(const AppLocalizations& t,
                                                      const std::optional<QString>& json, UnitSystem units) {
    if (!json || json->trimmed().isEmpty())
        return std::nullopt;
    const auto decoded = nlohmann::json::parse(json->toStdString(), nullptr, false);
    if (decoded.is_discarded() || !decoded.is_object())
        return std::nullopt;
    const auto number = [&](const char* key) -> std::optional<double> {
        const auto it = decoded.find(key);
        if (it == decoded.end() || !it->is_number())
            return std::nullopt;
        return it->get<double>();
    };
    QStringList parts;
    if (const auto temp = number("tempF"))
        parts << formatTempF(*temp, units);
    if (const auto humidity = number("humidity"))
        parts << t.pdfHumidity(QString::number(*humidity, 'f', 0));
    if (const auto rain = number("precipTodayIn"); rain && *rain > 0)
        parts << t.pdfRainToday(formatPrecipIn(*rain, units));
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(" - "));
}

QByteArray HiveInspectionPdf::build(const HiveInspectionReport& report, const AppLocalizations& t,
                                    const QDate& today) {
    ReportPdfDocument doc(
        {.title = t.pdfSubject(report.hiveName),
         .direction = t.localeName() == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight,
         .pageLabel = [&t](int page, int pages) { return t.pdfPage(page, pages); }});
    doc.heading(report.hiveName, 22);
    doc.paragraph(t.pdfGenerated(DateFormats::yMMMd(dateOnly(today))), 11);
    doc.gap(16);
    if (!report.years.isEmpty()) {
        doc.heading(t.pdfYearOverYear(), 14);
        std::vector<QStringList> rows;
        const auto mean = [&t](const std::optional<double>& m, int n) {
            return m ? t.pdfMean(pdfOneDecimal(*m), n) : QStringLiteral("-");
        };
        for (auto it = report.years.rows.rbegin(); it != report.years.rows.rend(); ++it) {
            QString honey = QStringLiteral("-");
            if (const auto shown = it->honeyShown())
                honey = shown->mixed ? t.pdfMixed(shown->amount) : shown->amount;
            rows.push_back({QString::number(it->year), honey, mean(it->miteAvg, it->miteSamples),
                            mean(it->broodAvg, it->broodSamples),
                            mean(it->temperamentAvg, it->temperamentSamples)});
        }
        doc.table({{t.pdfYear(), 1},
                   {t.pdfHoney(), 1.4},
                   {t.pdfMitesAvg(), 1.2},
                   {t.pdfBroodAvg(), 1.2},
                   {t.pdfTempAvg(), 1.2}},
                  std::move(rows));
        doc.gap(16);
    }
    doc.heading(t.pdfInspections() + QStringLiteral("  ·  ") + t.pdfEntries(int(report.inspections.size())),
                14);
    doc.gap(8);
    for (auto it = report.inspections.rbegin(); it != report.inspections.rend(); ++it) {
        const HiveInspection& i = *it;
        doc.heading(DateFormats::yMMMd(i.inspectedAt), 12);
        const auto outOfFive = [&t](const std::optional<std::int64_t>& v) {
            return v ? std::optional<QString>(t.pdfOutOfFive(int(*v))) : std::nullopt;
        };
        const std::pair<QString, std::optional<QString>> fields[] = {
            {t.pdfQueenSeen(), triText(t, i.queenSeen)},
            {t.pdfEggs(), triText(t, i.eggsSeen)},
            {t.pdfLarvae(), triText(t, i.larvaeSeen)},
            {t.pdfCappedBrood(), triText(t, i.cappedBroodSeen)},
            {t.pdfBroodPattern(), outOfFive(i.broodPatternRating)},
            {t.pdfFramesBees(), InspectionFrames::text(i.framesOfBeesExact, i.framesOfBees)},
            {t.pdfFramesBrood(), InspectionFrames::text(i.framesOfBroodExact, i.framesOfBrood)},
            {t.pdfFramesHoney(), InspectionFrames::text(i.framesOfHoneyExact, i.framesOfHoney)},
            {t.pdfFramesPollen(), InspectionFrames::text(i.framesOfPollenExact, i.framesOfPollen)},
            {t.pdfSupersOn(), wholeText(i.supersCount)},
            {t.pdfSupersAdded(), wholeText(i.supersAdded)},
            {t.pdfVarroa(), wholeText(i.varroaCount)},
            {t.pdfTemperament(), outOfFive(i.temperament)},
            {t.pdfPests(), pestList(i.pestsObservedJson)},
            {t.pdfWeather(), weatherLine(t, i.weatherSnapshotJson, report.units)},
        };
        bool any = false;
        for (const auto& [label, value] : fields) {
            if (!value || value->isEmpty() || *value == QLatin1String("-"))
                continue;
            doc.paragraph(t.pdfField(label, *value));
            any = true;
        }
        if (!any)
            doc.paragraph(t.pdfNoFields());
        if (i.notes && !i.notes->trimmed().isEmpty()) {
            doc.gap(6);
            doc.paragraph(t.pdfNotes(), 10, true);
            doc.paragraph(*i.notes);
        }
        doc.gap(12);
    }
    return doc.finish();
}

QString HiveInspectionPdf::filePrefix(const QString& hiveName) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString part = hiveName.toLower();
    part.replace(blanks, QStringLiteral("-"));
    for (QChar& c : part)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("/\\<>:\"|?*").contains(c))
            c = u'-';
    if (part.size() > kMaxNamePart)
        part.truncate(kMaxNamePart);
    return QStringLiteral("verdamira-") + part + u'-';
}

QString HiveInspectionPdf::write(const HiveInspectionReport& report, const AppLocalizations& texts,
                                 const QDateTime& now) {
    const QByteArray bytes = build(report, texts, asPropertyTime(now).date());
    const QString prefix = filePrefix(report.hiveName);
    // This hive's earlier reports go; a new one replaces them.
    QDir folder(ReportFiles::folder());
    const QRegularExpression earlier(QStringLiteral("^") + QRegularExpression::escape(prefix) +
                                     QStringLiteral("\\d+\\.pdf$"));
    for (const QString& name : folder.entryList(QDir::Files))
        if (earlier.match(name).hasMatch())
            ReportFiles::remove(folder.filePath(name));
    return ReportFiles::write(prefix + QString::number(now.toMSecsSinceEpoch()), bytes);
}

} // namespace vd
