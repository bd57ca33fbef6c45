#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace vd {

// MeteoAlarm warning areas as boxes [south, west, north, east] in degrees, keyed by EMMA_ID area
// code or by the two-letter country prefix of the codes. An area is matched by its own box when
// there is one, else by its country's.
class MeteoAlarmAreaBoxes {
public:
    static constexpr const char* kAssetPath = "assets/seed/meteoalarm_emma_bboxes.json";

    MeteoAlarmAreaBoxes() = default;
    explicit MeteoAlarmAreaBoxes(QHash<QString, std::vector<double>> boxes)
        : m_boxes(std::move(boxes)) {}

    // The shipped table, read once per process and shared. A failed read is logged and answered
    // with an empty table, and tried again by the next call.
    static std::shared_ptr<const MeteoAlarmAreaBoxes> shared();
    // Forgets the shared table (tests).
    static void resetShared();

    // Reads a table file: one JSON object of arrays of numbers. Throws on anything else.
    static MeteoAlarmAreaBoxes fromJson(const QByteArray& json);

    // The area's own box, else its country's; null when neither exists.
    const std::vector<double>* boxFor(const QString& areaCode) const;
    // Whether an entry for these areas (a comma-joined EMMA_ID value) covers the point: it does
    // when one of its areas has no box, or a box holding the point.
    bool covers(const QString& areaCodes, double latitude, double longitude) const;
    // A box that is not four numbers passes; else the bounds are included and NaN fails.
    static bool inBox(const std::vector<double>& box, double latitude, double longitude);

    int size() const { return static_cast<int>(m_boxes.size()); }
    const QHash<QString, std::vector<double>>& boxes() const { return m_boxes; }

private:
    QHash<QString, std::vector<double>> m_boxes;
};

} // namespace vd
