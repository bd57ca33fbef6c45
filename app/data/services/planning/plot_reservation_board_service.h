#pragma once

#include "data/services/planning/public/plot_reservation_board.h"
#include "data/stream/query_stream.h"

#include <QSet>
#include <QString>
#include <memory>

namespace vd {

class GardenDatabase;

// Reads the board and reserves crops on it.
class PlotReservationBoardService {
public:
    explicit PlotReservationBoardService(GardenDatabase& db)
        : m_db(db) {}

    PlotReservationBoard load();
    // The board again whenever a plot, planting, link or the catalogue changes.
    static std::shared_ptr<QueryStream<PlotReservationBoard>> watch(GardenDatabase& db);
    static const QSet<QString>& tables();

    // Reserves the crop's placeholder variety in the plot: the crop's default variety, else the
    // one named "Unspecified", else a new default "Unspecified" made in the same transaction.
    // Returns the variety reserved; throws when the crop is gone.
    QString reserveCrop(const QString& cropId, const QString& zoneId);

private:
    GardenDatabase& m_db;
};

} // namespace vd
