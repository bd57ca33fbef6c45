/*
 * Keeps a table of latitude and longitude boxes by area code and answers whether a warning's areas
 * reach a point. shared loads the table on first use and hands out the same copy afterwards;
 * covers then looks up each code with boxFor and tests it with inBox. Doubt counts as covered: an
 * unknown code or a box of the wrong length lets the warning through.
 */
#include "data/services/alerts/meteoalarm_area_boxes.h"

#include "data/helpers/exception_text.h"
#include "platform/asset_folder.h"

#include <QDebug>
#include <QFile>
#include <QMutex>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace vd {

namespace {

// Guards g_loaded, which shared and resetShared both change.
QMutex g_loadMutex;
std::shared_ptr<const MeteoAlarmAreaBoxes> g_loaded;

} // namespace

// Throws on malformed JSON or a value of the wrong type, so one bad box rejects the whole table.
// The length of a box is not checked here; inBox deals with that.
MeteoAlarmAreaBoxes MeteoAlarmAreaBoxes::fromJson(const QByteArray& json) {
    const auto doc = nlohmann::json::parse(json.constBegin(), json.constEnd());
    if (!doc.is_object())
        throw std::runtime_error("the area-box table is not a JSON object");
    QHash<QString, std::vector<double>> boxes;
    boxes.reserve(static_cast<qsizetype>(doc.size()));
    for (const auto& [code, value] : doc.items()) {
        if (!value.is_array())
            throw std::runtime_error("the box of " + code + " is not a list");
        std::vector<double> box;
        for (const auto& number : value) {
            if (!number.is_number())
                throw std::runtime_error("the box of " + code + " holds something that is not a number");
            box.push_back(number.get<double>());
        }
        boxes.insert(QString::fromStdString(code), std::move(box));
    }
    return MeteoAlarmAreaBoxes(std::move(boxes));
}

std::shared_ptr<const MeteoAlarmAreaBoxes> MeteoAlarmAreaBoxes::shared() {
    // Held while reading, so calls arriving meanwhile wait for the same table.
    QMutexLocker lock(&g_loadMutex);
    if (g_loaded)
        return g_loaded;
    try {
        QFile file(AssetFolder::filePath(QString::fromLatin1(kAssetPath)));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(
                ("cannot read " + file.fileName() + ": " + file.errorString()).toStdString());
        // Set only after the whole table has been read, so a failure leaves it empty and the next
        // call tries again.
        g_loaded = std::make_shared<const MeteoAlarmAreaBoxes>(fromJson(file.readAll()));
        return g_loaded;
    } catch (...) {
        qInfo().noquote() << QStringLiteral("MeteoAlarm bbox table load failed: ") +
                                 exceptionText(std::current_exception());
        // This empty table is not stored, for the same reason.
        return std::make_shared<const MeteoAlarmAreaBoxes>();
    }
}

void MeteoAlarmAreaBoxes::resetShared() {
    QMutexLocker lock(&g_loadMutex);
    // Callers that still hold the old table keep it alive through their own pointer.
    g_loaded.reset();
}

// Tries the full code, then its first two characters, so "AT001" can fall back to a box for "AT".
// The pointer leads into this table and must not outlive it.
const std::vector<double>* MeteoAlarmAreaBoxes::boxFor(const QString& areaCode) const {
    auto it = m_boxes.constFind(areaCode);
    if (it == m_boxes.constEnd() && areaCode.size() > 2)
        it = m_boxes.constFind(areaCode.left(2));
    return it == m_boxes.constEnd() ? nullptr : &*it;
}

bool MeteoAlarmAreaBoxes::covers(const QString& areaCodes, double latitude, double longitude) const {
    for (const QString& code : areaCodes.split(QLatin1Char(','))) {
        const std::vector<double>* box = boxFor(code.trimmed());
        // One matching or unknown code is enough, whatever the other codes in the list say.
        if (!box || inBox(*box, latitude, longitude))
            return true;
    }
    return false;
}

bool MeteoAlarmAreaBoxes::inBox(const std::vector<double>& box, double latitude, double longitude) {
    if (box.size() != 4)
        return true;
    // The order is south, west, north, east, edges included: [46, 9, 49, 17] holds 48.2, 16.4.
    return box[0] <= latitude && latitude <= box[2] && box[1] <= longitude && longitude <= box[3];
}

} // namespace vd
