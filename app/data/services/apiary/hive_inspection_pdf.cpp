/*
 * Gathers a hive's inspections and harvests into a report and lays that out as a PDF. gather does
 * the database reading and fills HiveInspectionReport; build turns it into bytes without touching
 * the database, and write builds, clears the hive's earlier files and stores the new one. Values
 * left empty travel as std::nullopt up to build, which skips them or prints a dash. The report
 * keeps its lists oldest first, and build walks them backwards to print the newest first.
 */
#include "data/services/apiary/hive_inspection_pdf.h"

#include "data/db/garden_database.h"
#include "data/helpers/honey_amounts.h"
#include "data/helpers/property_time_zone.h"
#include "data/repositories/user_profile_repository.h"
#include "data/tables/hives_table.h"
#include "data/tables/honey_harvests_table.h"
#include "l10n/app_localizations.h"
#include "l10n/date_formats.h"
#include "platform/report_files.h"
#include "platform/report_pdf_document.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

namespace vd {

namespace {

// Sums and counts are kept apart per measure, because an inspection may record one and leave
// another empty; each mean then divides by its own count.
struct YearSums {
    std::vector<HoneyHarvestAmount> honey;
    double mites = 0, brood = 0, temperament = 0;
    int miteCount = 0, broodCount = 0, temperamentCount = 0;
};

std::optional<double> meanOf(double sum, int count) {
    return count > 0 ? std::optional<double>(sum / count) : std::nullopt;
}

QString pdfOneDecimal(double v) {
    return QString::number(v, 'f', 1);
}

// An unrecorded answer gives nothing and so no line in the report, while a recorded unknown is
// printed as unsure.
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
    // A hive that isn't found leaves the name empty, and without a profile the units stay at the
    // struct's default.
    if (const auto hive = db.hives().findById(hiveId))
        out.hiveName = hive->name;
    if (const auto profile = UserProfileRepository(db).loadProfile())
        out.units = profile->units;
    // Newest first, so that the cap below keeps the latest inspections; the rowid settles the
    // order of equal times.
    const auto all = db.hiveInspections().select(QStringLiteral("\"hive_id\" = ?"), {hiveId},
                                                 QStringLiteral("\"inspected_at\" DESC, rowid DESC"));
    std::map<int, YearSums> years;
    for (const HiveInspection& i : all) {
        // The entry is made before any value is looked at, so a year whose inspections record none
        // of the three measures still gets a row.
        YearSums& y = years[asPropertyTime(i.inspectedAt).date().year()];
        // A recorded 0 counts towards the mean; only an empty value is left out.
        if (i.varroaCount) {
            y.mites += double(*i.varroaCount);
            ++y.miteCount;
        }
        if (i.broodPatternRating) {
            y.brood += double(*i.broodPatternRating);
            ++y.broodCount;
        }
        if (i.temperament) {
            y.temperament += double(*i.temperament);
            ++y.temperamentCount;
        }
        // Only the listed inspections obey the start and the cap; the yearly sums above take in
        // each inspection read.
        if (int(out.inspections.size()) < kMaxInspections && (!start || i.inspectedAt >= *start))
            out.inspections.push_back(i);
    }
    std::reverse(out.inspections.begin(), out.inspections.end());
    // A harvest can open a year that has no inspections; its means then stay empty.
    for (const HoneyHarvest& h : db.honeyHarvests().select(QStringLiteral("\"hive_id\" = ?"), {hiveId}))
        years[asPropertyTime(h.harvestedAt).date().year()].honey.push_back({h.weight, h.moisturePct, h.unit});
    // std::map iterates by ascending key, which puts the oldest year first.
    for (const auto& [year, sums] : years) {
        HiveReportYear row{.year = year,
                           .mitesMean = meanOf(sums.mites, sums.miteCount),
                           .mitesCount = sums.miteCount,
                           .broodMean = meanOf(sums.brood, sums.broodCount),
                           .broodCount = sums.broodCount,
                           .temperamentMean = meanOf(sums.temperament, sums.temperamentCount),
                           .temperamentCount = sums.temperamentCount};
        if (!sums.honey.empty()) {
            // One unit for the year: mixed units are converted, not added as entered.
            const HoneyTotalSummary total = summarizeHoneyHarvests(sums.honey, out.units);
            row.honeyTotal = total.total;
            row.honeyUnit = total.unitLabel;
            row.honeyMixed = total.mixed;
        }
        out.years.push_back(row);
    }
    return out;
}

std::optional<QString> HiveInspectionPdf::pestList(const std::optional<QString>& json) {
    if (!json || json->trimmed().isEmpty())
        return std::nullopt;
    // With exceptions switched off, malformed text comes back as a discarded value instead of
    // throwing.
    const auto decoded = nlohmann::json::parse(json->toStdString(), nullptr, false);
    if (decoded.is_discarded() || !decoded.is_array())
        return std::nullopt;
    QStringList names;
    // Entries that aren't strings are passed over, so ["mites", 3, "ants"] gives "mites, ants".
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
    // A missing key and a value that isn't a number are treated alike, so each part of the line
    // can drop out on its own.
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
    // A dry day is left out instead of being printed as zero.
    if (const auto rain = number("precipTodayIn"); rain && *rain > 0)
        parts << t.pdfRainToday(formatPrecipIn(*rain, units));
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(" - "));
}

QByteArray HiveInspectionPdf::build(const HiveInspectionReport& report, const AppLocalizations& t,
                                    const QDate& today) {
    // The page label holds a reference to the texts, so they have to outlive the document; both
    // last until finish returns.
    ReportPdfDocument doc(
        {.title = t.pdfSubject(report.hiveName),
         .direction = t.localeName() == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight,
         .pageLabel = [&t](int page, int pages) { return t.pdfPage(page, pages); }});
    doc.heading(report.hiveName, 22);
    doc.paragraph(t.pdfGenerated(DateFormats::yMMMd(dateOnly(today))), 11);
    doc.gap(16);
    if (!report.years.empty()) {
        doc.heading(t.pdfYearOverYear(), 14);
        std::vector<QStringList> rows;
        const auto mean = [&t](const std::optional<double>& m, int n) {
            return m ? t.pdfMean(pdfOneDecimal(*m), n) : QStringLiteral("-");
        };
        for (auto it = report.years.rbegin(); it != report.years.rend(); ++it) {
            QString honey = QStringLiteral("-");
            // A year without a positive total shows a dash, as an empty mean does.
            if (it->honeyTotal > 0) {
                const QString amount = pdfOneDecimal(it->honeyTotal) + u' ' + it->honeyUnit;
                honey = it->honeyMixed ? t.pdfMixed(amount) : amount;
            }
            rows.push_back({QString::number(it->year), honey, mean(it->mitesMean, it->mitesCount),
                            mean(it->broodMean, it->broodCount),
                            mean(it->temperamentMean, it->temperamentCount)});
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
        // Each value is made into text or nothing first, so one loop can print them all; the order
        // here is the order on the page.
        const std::pair<QString, std::optional<QString>> fields[] = {
            {t.pdfQueenSeen(), triText(t, i.queenSeen)},
            {t.pdfEggs(), triText(t, i.eggsSeen)},
            {t.pdfLarvae(), triText(t, i.larvaeSeen)},
            {t.pdfCappedBrood(), triText(t, i.cappedBroodSeen)},
            {t.pdfBroodPattern(), outOfFive(i.broodPatternRating)},
            {t.pdfFramesBees(), wholeText(i.framesOfBees)},
            {t.pdfFramesBrood(), wholeText(i.framesOfBrood)},
            {t.pdfFramesHoney(), wholeText(i.framesOfHoney)},
            {t.pdfFramesPollen(), wholeText(i.framesOfPollen)},
            {t.pdfSupersOn(), wholeText(i.supersCount)},
            {t.pdfSupersAdded(), wholeText(i.supersAdded)},
            {t.pdfVarroa(), wholeText(i.varroaCount)},
            {t.pdfTemperament(), outOfFive(i.temperament)},
            {t.pdfPests(), pestList(i.pestsObservedJson)},
            {t.pdfWeather(), weatherLine(t, i.weatherSnapshotJson, report.units)},
        };
        // Notes aren't counted, so an inspection holding only notes prints the no-fields line and
        // then its notes.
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

// Each run of blanks becomes one dash, and each forbidden or control character becomes its own:
// "My  Hive:A" gives "my-hive-a" as the name part. The cut comes before the closing dash is added,
// which therefore survives a long name.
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
    // Built before the old files are removed, and dated by the property's calendar day, which can
    // differ from the day in another zone.
    const QByteArray bytes = build(report, texts, asPropertyTime(now).date());
    const QString prefix = filePrefix(report.hiveName);
    // This hive's earlier reports go; a new one replaces them.
    QDir folder(ReportFiles::folder());
    // Only digits may stand between the prefix and the ending, so a hive named north doesn't take
    // in the reports of north-2. The prefix is escaped because a name may hold characters with a
    // meaning in a pattern, such as a dot or a bracket.
    const QRegularExpression earlier(QStringLiteral("^") + QRegularExpression::escape(prefix) +
                                     QStringLiteral("\\d+\\.pdf$"));
    for (const QString& name : folder.entryList(QDir::Files))
        if (earlier.match(name).hasMatch())
            ReportFiles::remove(folder.filePath(name));
    // The milliseconds since the epoch supply the digits that the pattern above looks for next
    // time.
    return ReportFiles::write(prefix + QString::number(now.toMSecsSinceEpoch()), bytes);
}

} // namespace vd
