/*
 * Fills a new database with a planning catalogue and plantings, all derived from loop counters, so
 * the same size gives the same rows. The constructor does all the work in one transaction and uses
 * plain INSERTs for the profile and place, which relies on the file being newly made in its own
 * directory. Rows are written parents first: plots, then each crop's template, rules, crop and
 * varieties, and last the seeds and plantings that pick from them.
 */
#include "synthetic/synthetic_garden.h"

#include "data/enums.h"

#include <array>

namespace vd::synthetic {

namespace {
// Rule r takes action r % 5, so ten rules per template use each action twice.
constexpr std::array<LifecycleAction, 5> kActions{
    LifecycleAction::sowIndoor, LifecycleAction::transplantOut, LifecycleAction::sowOutdoor,
    LifecycleAction::harvestWindowOpen, LifecycleAction::harvestWindowClose};
constexpr std::array<LifecycleReference, 3> kReferences{
    LifecycleReference::lastFrost, LifecycleReference::firstFrost, LifecycleReference::plantDate};
} // namespace

PlanningGarden::PlanningGarden(const PlanningGardenSize& size) {
    const auto families = enumValues<RotationFamily>();
    db.transaction([&] {
        db.execute(QStringLiteral("INSERT INTO user_profile (id) VALUES ('u')"));
        db.execute(QStringLiteral(
            "INSERT INTO properties (id, user_profile_id, name) VALUES ('home', 'u', 'Home')"));
        for (int z = 0; z < size.plots; ++z)
            db.execute(QStringLiteral(
                           "INSERT INTO zones (id, property_id, name, kind) VALUES (?, 'home', ?, 'bed')"),
                       {plotId(z), QStringLiteral("Bed %1").arg(z)});
        // Runs on across templates to keep rule ids unique: with ten rules each, the second crop's
        // first rule is r10.
        int rule = 0;
        for (int c = 0; c < size.crops; ++c) {
            const QString templateId = QStringLiteral("t%1").arg(c);
            db.execute(QStringLiteral("INSERT INTO care_templates (id, name) VALUES (?, ?)"),
                       {templateId, templateId});
            // Each window is 20 days wide and starts 7 days after the one before: rule 0 spans -40
            // to -20, rule 9 spans 23 to 43. Adding c to the reference index makes neighbouring
            // crops start from different references.
            for (int r = 0; r < size.rulesPerTemplate; ++r, ++rule)
                db.execute(
                    QStringLiteral("INSERT INTO lifecycle_rules (id, care_template_id, action, reference, "
                                   "offset_min_days, offset_max_days, label) VALUES (?, ?, ?, ?, ?, ?, 'r')"),
                    {QStringLiteral("r%1").arg(rule), templateId, enumName(kActions[r % kActions.size()]),
                     enumName(kReferences[(c + r) % kReferences.size()]), std::int64_t{-40 + r * 7},
                     std::int64_t{-20 + r * 7}});
            // One crop in eleven has no family; one in fifty is a cover crop.
            const SqlValue family =
                c % 11 == 10 ? SqlValue{} : SqlValue{enumName(families[c % families.size()])};
            db.execute(QStringLiteral("INSERT INTO crops (id, name, plant_use, default_care_template_id, "
                                      "rotation_family) VALUES (?, ?, ?, ?, ?)"),
                       {cropId(c), QStringLiteral("Crop %1").arg(c, 4, 10, QLatin1Char('0')),
                        c % 50 == 0 ? QStringLiteral("cover") : QStringLiteral("vegetable"), templateId,
                        family});
            for (int v = 0; v < size.varietiesPerCrop; ++v)
                db.execute(QStringLiteral("INSERT INTO varieties (id, crop_id, name, days_to_maturity) "
                                          "VALUES (?, ?, ?, ?)"),
                           {varietyId(c, v), cropId(c), QStringLiteral("Variety %1").arg(v),
                            std::int64_t{40 + (c + v * 13) % 80}});
        }
        // Both remainders stay within the catalogue, so the variety id always exists. Crops and
        // varietiesPerCrop must not be 0 here. With 2,000 crops, 7 shares no factor with the
        // count, so 300 rows land on 300 different crops.
        for (int s = 0; s < size.seedRows; ++s)
            db.execute(
                QStringLiteral("INSERT INTO seed_inventory (id, variety_id) VALUES (?, ?)"),
                {QStringLiteral("s%1").arg(s), varietyId((s * 7) % size.crops, s % size.varietiesPerCrop)});
        for (int p = 0; p < size.plantings; ++p) {
            const QString id = QStringLiteral("p%1").arg(p);
            const int crop = (p * 13) % size.crops;
            const bool archived = p % 7 == 0;
            // Starts move on a day per planting and archive times only an hour, so an archive time
            // follows its start up to p = 724; a larger garden would need a later base. The LL
            // suffixes keep the products in 64 bits.
            db.execute(QStringLiteral(
                           "INSERT INTO plantings (id, variety_id, property_id, started_method, "
                           "started_date, status, archived_at) VALUES (?, ?, 'home', 'directSow', ?, ?, ?)"),
                       {id, varietyId(crop, p % size.varietiesPerCrop),
                        std::int64_t{1'640'000'000 + p * 86'400LL},
                        archived ? QStringLiteral("archived") : QStringLiteral("active"),
                        archived ? SqlValue{std::int64_t{1'700'000'000 + p * 3'600LL}} : SqlValue{}});
            db.execute(QStringLiteral("INSERT INTO planting_zones (planting_id, zone_id) VALUES (?, ?)"),
                       {id, plotId(p % size.plots)});
        }
    });
}

} // namespace vd::synthetic
