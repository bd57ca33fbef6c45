#include "data/services/catalogue/startup_repair_chain.h"

#include "data/db/garden_database.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/catalogue/catalogue_read_share.h"
#include "data/services/catalogue/crop_admin_service.h"
#include "data/services/catalogue/seed_loader.h"

#include <QDebug>
#include <array>
#include <exception>
#include <functional>

namespace vd {

namespace {

// Curated cross-name merges: the crop kept, then the names merged into it.
struct CrossNameMerge {
    const char* name;
    std::array<const char*, 2> aliases;
};

constexpr std::array<CrossNameMerge, 20> kCrossNameMerges{{
    {"Kale", {"Kale (oleracea)", "Tuscan Kale"}},
    {"Broccoli", {"Calabrese", nullptr}},
    {"Beet", {"Beet (vulgaris)", nullptr}},
    {"Kohlrabi", {"Kohlrabi (oleracea)", nullptr}},
    {"Peppermint", {"Peppermint (x)", nullptr}},
    {"Strawberry", {"Strawberry (x)", nullptr}},
    {"Grapefruit", {"Grapefruit (x)", nullptr}},
    {"Orange", {"Orange (x)", nullptr}},
    {"Lemon", {"Lemon (x)", nullptr}},
    {"Napa cabbage", {"Napa Cabbage (rapa)", nullptr}},
    // These two keep the name with the epithet.
    {"Shasta Daisy (x)", {"Shasta Daisy", nullptr}},
    {"Lemon Verbena (citriodora)", {"Lemon Verbena", nullptr}},
    {"Pea", {"Pea (oleraceus)", nullptr}},
    {"Brussels sprouts", {"Sprouts", nullptr}},
    {"Collard greens", {"Collard", nullptr}},
    {"Chinese broccoli (Gai lan)", {"Kai Lan", nullptr}},
    {"Bok choy / Asian greens", {"Bok Choy", nullptr}},
    {"Radish", {"Daikon", nullptr}},
    {"Broccoli raab (Rapini)", {"Rabe", nullptr}},
    {"Cabbage", {"Savoy Cabbage", nullptr}},
}};

constexpr std::array<std::pair<const char*, const char*>, 3> kMislabeledCrops{{
    {"Coral Bells (scandens)", "Cup-and-saucer vine"},
    {"Bunchberry (Pearl)", "Beautyberry 'Pearl Glam'"},
    {"Wild Ginger (zerumbet)", "Zerumbet ginger"},
}};

QString errorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// Runs one repair; a failure is printed and recorded, and the caller goes on with the next.
class GuardedRun {
public:
    explicit GuardedRun(const char* chain)
        : m_chain(chain) {}

    int operator()(const QString& step, const std::function<int()>& repair) {
        try {
            return repair();
        } catch (...) {
            qDebug().noquote() << QStringLiteral("%1: %2 failed: %3")
                                      .arg(QLatin1String(m_chain), step, errorText(std::current_exception()));
            m_report.failedSteps << step;
            return 0;
        }
    }
    StartupRepairReport& report() { return m_report; }

private:
    const char* m_chain;
    StartupRepairReport m_report;
};

QStringList aliasList(const CrossNameMerge& merge) {
    QStringList out;
    for (const char* alias : merge.aliases)
        if (alias)
            out << QString::fromUtf8(alias);
    return out;
}

} // namespace

StartupRepairReport runStartupRepairChain(SeedLoader& loader) {
    GuardedRun run("Start-up repair chain");
    // Most repairs start from every crop and the shipped names; on a sound catalogue none writes,
    // so one read serves them all.
    CatalogueReadShare share(loader.database());
    loader.shareReads(&share);
    struct Unshare {
        SeedLoader& loader;
        ~Unshare() { loader.shareReads(nullptr); }
    } unshare{loader};
    run(QStringLiteral("latin name backfill"), [&] { return loader._backfillLatinNames(); });
    run(QStringLiteral("rotation family backfill"), [&] { return loader._backfillRotationFamilies(); });
    run(QStringLiteral("season role backfill"), [&] { return loader._backfillSeasonRoles(); });
    run(QStringLiteral("region tag backfill"), [&] { return loader._backfillRegionTags(); });

    int merges =
        run(QStringLiteral("preset crop de-duplication"), [&] { return loader.dedupePresetCrops(); });
    for (std::size_t i = 0; i < kCrossNameMerges.size(); ++i) {
        const CrossNameMerge& merge = kCrossNameMerges[i];
        const QString name = QString::fromUtf8(merge.name);
        merges += run(QStringLiteral("cross-name merge into ") + name,
                      [&] { return loader.mergeCrossNameDuplicateCrop(name, aliasList(merge)); });
        // Cole-crop varieties are put back under their own crop before Broccoli takes Calabrese's.
        if (i == 0)
            merges += run(QStringLiteral("cole-crop variety repair"),
                          [&] { return loader.repairColeCropVarietyMisattribution(); });
    }
    merges +=
        run(QStringLiteral("any-source crop de-duplication"), [&] { return loader.dedupeAnySourceCrops(); });
    for (const auto& [from, to] : kMislabeledCrops)
        run(QStringLiteral("rename of ") + QString::fromUtf8(from),
            [&] { return loader._renameMislabeledCrop(QString::fromUtf8(from), QString::fromUtf8(to)); });
    run(QStringLiteral("crop name capitalisation"), [&] { return loader._capitalizeCropNames(); });
    merges +=
        run(QStringLiteral("habanero crop merge"), [&] { return loader.mergeHabaneroCropIntoHotPepper(); });
    run(QStringLiteral("same-name variety de-duplication"),
        [&] { return CropAdminService(loader.database()).dedupeSameNameVarieties(); });
    run.report().count = merges;
    run.report().cropReads = share.cropReads();
    return run.report();
}

StartupRepairReport runPostSeedRepairs(SeedLoader& loader) {
    GuardedRun run("Post-seed repairs");
    run(QStringLiteral("duplicate planting merge"), [&] { return loader.dedupeDuplicatePlantings(); });
    run(QStringLiteral("one profile per installation"),
        [&] { return UserProfileRepository(loader.database()).foldExtraProfiles(); });
    int added = run(QStringLiteral("name-variant lifecycle rules"),
                    [&] { return loader._backfillDuplicateTransplantLifecycleRules(); });
    added += run(QStringLiteral("tabasco pepper lifecycle rules"),
                 [&] { return loader._backfillDistinctPepperSpeciesLifecycleRules(); });
    added += run(QStringLiteral("habanero care override"),
                 [&] { return loader._backfillHabaneroVarietyCareOverride(); });
    run.report().count = added;
    return run.report();
}

StartupRepairReport runFrostTenderBackfill(SeedLoader& loader) {
    GuardedRun run("Frost-tender backfill");
    run.report().count =
        run(QStringLiteral("frost-tender varieties"), [&] { return loader._backfillFrostTenderVarieties(); });
    return run.report();
}

void installCatalogueRepairSteps() {
    SeedRepairSteps steps;
    steps.startupRepairChain = [](SeedLoader& loader) { return runStartupRepairChain(loader).count; };
    steps.postSeedRepairs = [](SeedLoader& loader) { return runPostSeedRepairs(loader).count; };
    steps.frostTenderBackfill = [](SeedLoader& loader) { runFrostTenderBackfill(loader); };
    SeedLoader::setRepairSteps(std::move(steps));
}

} // namespace vd
