#include "data/db/connection.h"
#include "data/db/garden_database.h"
#include "data/helpers/xlsx_reader.h"
#include "data/services/plant_import/plant_library_import_service.h"
#include "data/services/plant_import/public/import_file_reader.h"
#include "data/services/plant_names/public/plant_name_matcher.h"
#include "data/tables/crops_table.h"
#include "platform/asset_folder.h"
#include "support/test_workbook.h"
#include "synthetic/bulk_insert.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

using namespace vd;

namespace {

QString csvText(int rows) {
    QString text = QStringLiteral("Plant,Variety,Planted,Bed\n");
    for (int i = 0; i < rows; ++i)
        text += QStringLiteral("Tomato %1,\"Roma, %1\",2024-05-03,Bed %2\n").arg(i).arg(i % 12);
    return text;
}

// 100,000 rows: refused once past the plant limit.
void BM_CsvGridOverTheLimit(benchmark::State& state) {
    const QString text = csvText(100'000);
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(parseCsvGrid(text));
        } catch (const ImportFileError& e) {
            benchmark::DoNotOptimize(e.kind());
        }
    }
}
BENCHMARK(BM_CsvGridOverTheLimit)->Unit(benchmark::kMillisecond);

// The floor: the same text split at line breaks and commas, with no quotes, limits or checks.
void BM_CsvPlainSplit(benchmark::State& state) {
    const QString text = csvText(100'000);
    for (auto _ : state) {
        std::vector<QStringList> rows;
        for (const QString& line : text.split(u'\n'))
            rows.push_back(line.split(u','));
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_CsvPlainSplit)->Unit(benchmark::kMillisecond);

const QByteArray& bigWorkbook() {
    static const QByteArray bytes = [] {
        QByteArray rows;
        rows.reserve(100'000 * 120);
        for (int i = 0; i < 100'000; ++i)
            rows += "<row r=\"" + QByteArray::number(i + 1) + "\"><c r=\"A" + QByteArray::number(i + 1) +
                    "\" t=\"inlineStr\"><is><t>Tomato " + QByteArray::number(i) + "</t></is></c><c r=\"B" +
                    QByteArray::number(i + 1) + "\"><v>" + QByteArray::number(60 + i % 30) + "</v></c></row>";
        return test::workbook({{QStringLiteral("Plants"), rows}});
    }();
    return bytes;
}

// A 100,000-row sheet read into a grid (no row limit here: the reading itself is measured).
void BM_XlsxSheetRead(benchmark::State& state) {
    const QByteArray& bytes = bigWorkbook();
    for (auto _ : state) {
        XlsxReader reader(bytes);
        benchmark::DoNotOptimize(reader.readSheet());
    }
}
BENCHMARK(BM_XlsxSheetRead)->Unit(benchmark::kMillisecond);

// The floor: inflating the same sheet through a bare XML pass.
void BM_XlsxBareInflateAndParse(benchmark::State& state) {
    QByteArray bytes = bigWorkbook();
    for (auto _ : state) {
        QBuffer buffer(&bytes);
        QuaZip zip(&buffer);
        zip.open(QuaZip::mdUnzip);
        zip.setCurrentFile(QStringLiteral("xl/worksheets/sheet1.xml"));
        QuaZipFile file(&zip);
        file.open(QIODevice::ReadOnly);
        QXmlStreamReader xml(&file);
        int tokens = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            ++tokens;
        }
        benchmark::DoNotOptimize(tokens);
    }
}
BENCHMARK(BM_XlsxBareInflateAndParse)->Unit(benchmark::kMillisecond);

// 5,000 typed names matched to the shipped catalogue.
void BM_MatchAgainstShippedCatalogue(benchmark::State& state) {
    QTemporaryDir dir;
    ScopedAssetRoot assets(AssetFolder::sourceFolder());
    GardenDatabase db(dir.filePath(QStringLiteral("bench.sqlite")));
    const std::vector<MatchableCrop> catalog = PlantLibraryImportService(db).buildCatalog();
    QStringList names;
    for (int i = 0; i < 5'000; ++i) {
        const QString crop = catalog[static_cast<std::size_t>(i) % catalog.size()].name;
        names << (i % 3 == 0   ? QStringLiteral("Organic Heirloom %1 Seeds").arg(crop)
                  : i % 3 == 1 ? crop.left(crop.size() - 1) + u'x'
                               : crop + QStringLiteral(" (Cultivar %1)").arg(i));
    }
    state.counters["crops"] = static_cast<double>(catalog.size());
    for (auto _ : state) {
        const PlantNameMatcher matcher(catalog);
        for (const QString& name : names)
            benchmark::DoNotOptimize(matcher.match(name));
    }
}
BENCHMARK(BM_MatchAgainstShippedCatalogue)->Unit(benchmark::kMillisecond);

std::vector<ResolvedImportRow> importRows(int count) {
    std::vector<ResolvedImportRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(ResolvedImportRow::newCrop(QStringLiteral("Crop %1").arg(i), 60, std::nullopt,
                                                  PlantUse::vegetable, QStringLiteral("Variety %1").arg(i))
                           .withPlanting(QStringLiteral("Bed"), QDate(2024, 5, 3), DatePrecision::day));
    return rows;
}

// 1,000 new crops with a variety and a planting each, then the undo of them all.
void BM_CommitAndUndo(benchmark::State& state) {
    const auto rows = importRows(1'000);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        GardenDatabase db(dir.filePath(QStringLiteral("bench.sqlite")));
        db.crops().count();
        state.ResumeTiming();
        PlantLibraryImportService service(db);
        const ImportResult result = service.commit(rows);
        benchmark::DoNotOptimize(service.undo(result));
    }
}
BENCHMARK(BM_CommitAndUndo)->Unit(benchmark::kMillisecond);

// The floor: the same rows (template, crop, variety, planting) through raw prepared inserts.
void BM_RawInsertsOfTheSameRows(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        GardenDatabase db(dir.filePath(QStringLiteral("bench.sqlite")));
        db.crops().count();
        state.ResumeTiming();
        auto connection = db.connection();
        std::lock_guard lock(connection->mutex());
        sqlite3* handle = connection->handle();
        sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
        {
            BulkInsert care(handle, "INSERT INTO care_templates (id, name, source) VALUES (?, ?, 'user')");
            BulkInsert crop(handle, "INSERT INTO crops (id, name, source, default_care_template_id) "
                                    "VALUES (?, ?, 'user', ?)");
            BulkInsert variety(handle,
                               "INSERT INTO varieties (id, crop_id, name, days_to_maturity, is_default) "
                               "VALUES (?, ?, ?, 60, 1)");
            BulkInsert planting(handle,
                                "INSERT INTO plantings (id, variety_id, started_method, started_date, "
                                "status, location_text) VALUES (?, ?, 'transplant', 1714730400, "
                                "'active', 'Bed')");
            for (int i = 0; i < 1'000; ++i) {
                const QByteArray n = QByteArray::number(i);
                care.text(1, "t" + n).text(2, "Crop " + n + " care").run();
                crop.text(1, "c" + n).text(2, "Crop " + n).text(3, "t" + n).run();
                variety.text(1, "v" + n).text(2, "c" + n).text(3, "Variety " + n).run();
                planting.text(1, "p" + n).text(2, "v" + n).run();
            }
        }
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    }
}
BENCHMARK(BM_RawInsertsOfTheSameRows)->Unit(benchmark::kMillisecond);

} // namespace
