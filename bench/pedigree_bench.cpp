// A bird's pedigree among 20,000 birds whose parents reach six generations up: the six look-ups by
// id behind the screen and its offspring list. Budget 30 ms.
#include "data/db/garden_database.h"
#include "data/services/animals/pedigree_reads.h"
#include "data/tables/birds_table.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vd;

namespace {

constexpr int kPedigreeBirds = 20'000;
// Generation g holds the birds from g * kPerGeneration on; each has parents in generation g - 1.
constexpr int kPerGeneration = kPedigreeBirds / 7;

QString pedigreeBirdId(int i) {
    return QStringLiteral("b%1").arg(i);
}

struct PedigreeFile {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("garden.sqlite"));
    GardenDatabase db{path};
    PedigreeFile() {
        db.transaction([&] {
            db.execute(QStringLiteral("INSERT INTO flocks (id, name) VALUES ('f', 'Flock')"));
            for (int b = 0; b < kPedigreeBirds; ++b) {
                const int generation = b / kPerGeneration;
                const int up = b - kPerGeneration;
                db.execute(
                    QStringLiteral("INSERT INTO birds (id, flock_id, name, acquired_date, mother_id, "
                                   "father_id) VALUES (?, 'f', ?, ?, ?, ?)"),
                    {pedigreeBirdId(b), QStringLiteral("Bird %1").arg(b), 1'700'000'000LL + b,
                     generation > 0 ? SqlValue(pedigreeBirdId(up)) : SqlValue(),
                     generation > 0 ? SqlValue(pedigreeBirdId(up - 1 < 0 ? up : up - 1)) : SqlValue()});
            }
        });
    }
};

void BM_BirdPedigreeAmong20000(benchmark::State& state) {
    PedigreeFile file;
    const Bird subject = *file.db.birds().findById(pedigreeBirdId(kPedigreeBirds - 1));
    for (auto _ : state) {
        PedigreeReads reads(file.db);
        benchmark::DoNotOptimize(reads.birdAncestors(subject));
        benchmark::DoNotOptimize(reads.birdOffspring(subject.id));
    }
    state.counters["budget_ms"] = 30;
}
BENCHMARK(BM_BirdPedigreeAmong20000)->Unit(benchmark::kMillisecond);

} // namespace
