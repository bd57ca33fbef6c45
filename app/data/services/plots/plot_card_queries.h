#pragma once

#include "data/services/plots/public/plot_card_planting.h"

#include <QSet>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// What grows in every plot, read at once: a write to one planting re-runs one query for all the
// cards rather than one per card.
class PlotCardQueries : public PlotCardText {
public:
    explicit PlotCardQueries(GardenDatabase& db)
        : m_db(db) {}

    static const QSet<QString>& tables();

    // Plot id to its plantings that are not archived, newest start first.
    PlotCardPreviews previews();

private:
    GardenDatabase& m_db;
};

} // namespace vd
