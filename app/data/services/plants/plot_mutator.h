#pragma once

#include "data/enums.h"
#include "data/services/plants/public/plot_overrides.h"

#include <QString>
#include <functional>
#include <optional>

namespace vd {

class GardenDatabase;

// The longest plot name: room for "North field, west half by the hedge", short enough for a title
// bar and a picker.
inline constexpr int kPlotNameMaxLength = 60;

// The write object of plots (rows of `zones`). Database errors reach the caller; an id that
// matches no row changes nothing.
class PlotMutator {
public:
    using PhotoRemover = std::function<void(const QString& targetId, EntityType type)>;
    using UuidSource = std::function<QString()>;

    explicit PlotMutator(GardenDatabase& db, PhotoRemover removePhotos = {}, UuidSource newId = {});

    // A soilless plot keeps no bed dimensions. Returns the new plot's id: a random UUID, so two
    // paired installations never make the same one.
    QString create(const QString& name, const QString& propertyId, ZoneKind kind, GrowingMedium medium,
                   std::optional<double> centerLat = std::nullopt,
                   std::optional<double> centerLng = std::nullopt,
                   std::optional<double> widthFt = std::nullopt,
                   std::optional<double> lengthFt = std::nullopt,
                   std::optional<double> areaSqftOverride = std::nullopt);
    // A medium other than soil also clears the soil type, mulch and dimensions.
    void updateOverrides(const QString& plotId, const PlotOverrides& options);
    // "Bed 3", "System 2": the base name of the kind (or soilless medium) and one more than the
    // largest number used by a comparable plot of the property.
    QString nextDefaultName(const QString& propertyId, ZoneKind kind, GrowingMedium medium);

    // Deletes the plot with a tombstone (no payload); links go with it, plantings lose it as
    // their plot. Its photos go after the delete committed.
    void deletePlot(const QString& plotId);
    void rename(const QString& plotId, const QString& name);
    // The name trimmed, when a person may give it to a plot of the property: not empty, at most
    // kPlotNameMaxLength characters, and no other plot there (other than `plotId`) has it, letter
    // case and outer spaces aside; two plots of one name look the same in every picker. Throws
    // InvalidDataException with the message to show otherwise.
    QString checkedName(const QString& propertyId, const QString& name, const QString& plotId = {});
    // The property a plot belongs to; empty for an id that matches none.
    QString propertyOf(const QString& plotId);
    // Sizes left out are cleared.
    void updateDimensions(const QString& plotId, std::optional<double> widthFt,
                          std::optional<double> lengthFt, std::optional<double> areaSqftOverride);
    void setLocation(const QString& plotId, std::optional<double> latitude, std::optional<double> longitude);

    // The word a plot of that kind or soilless medium is named after.
    static QString baseName(ZoneKind kind, GrowingMedium medium);

private:
    GardenDatabase& m_db;
    PhotoRemover m_removePhotos;
    UuidSource m_newId;
};

} // namespace vd
