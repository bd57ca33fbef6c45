#pragma once

#include "data/services/dashboard/public/irrigation_card_data.h"
#include "data/tables/crops_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/varieties_table.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;
class IrrigationAdvisor;

// The active property's irrigation units with the advisor's weekly advice for each. Blocking (it
// may call out for the ET series); run it off the UI thread. Database and advisor errors propagate.
class IrrigationCardService {
public:
    explicit IrrigationCardService(GardenDatabase& db, IrrigationAdvisor* advisor = nullptr);

    // Empty without a profile with coordinates or an active property.
    IrrigationCardData compute();

    // "Brandywine · North bed": the variety's name, the crop's for the placeholder variety (or
    // without a variety), "Plant" without either; the planting's location text after a middle dot.
    static QString plantingLabel(const Planting& planting, const std::optional<Variety>& variety,
                                 const std::optional<Crop>& crop);

    // The varieties of the plantings and their crops, read in batches.
    struct Lookup {
        std::map<QString, Variety> varieties;
        std::map<QString, Crop> crops;
        std::optional<Variety> variety(const QString& id) const;
        std::optional<Crop> cropOf(const QString& varietyId) const;
    };
    static Lookup lookUp(GardenDatabase& db, const std::vector<Planting>& plantings);

private:
    GardenDatabase& m_db;
    IrrigationAdvisor* m_advisor;
};

} // namespace vd
