#pragma once

#include "data/enums.h"
#include "data/services/apiary/public/hives_row.h"
#include "data/services/apiary/public/honey_harvests_row.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace vd {

// The nine floral values a harvest row stores.
struct HoneyFloral {
    std::optional<FloralClass> floralClass{};
    std::optional<QString> monofloralSource{};
    std::optional<FloralAttestation> attestation{};
    std::optional<QString> labName{};
    std::optional<QDateTime> labTestedAt{};
    std::optional<QString> labDominantPollen{};
    std::optional<double> labDominantPollenPct{};
    std::optional<QString> labReportRef{};
    std::optional<QString> labNotes{};
    friend bool operator==(const HoneyFloral&, const HoneyFloral&) = default;
};

// The floral section as the form shows it; the share of pollen is already read.
struct HoneyFloralFields {
    std::optional<FloralClass> floralClass{};
    QString source{};
    std::optional<FloralAttestation> attestation{};
    QString labName{};
    std::optional<QDateTime> labTestedAt{};
    QString labPollen{};
    std::optional<double> labPollenPct{};
    QString labReportRef{};
    QString labNotes{};
};

// One hive's share field of an apiary-level pull: the percentage as typed.
struct HoneyShareField {
    QString hiveId{};
    QString text{};
};

struct HoneyShare {
    QString hiveId{};
    double fraction = 0;
    friend bool operator==(const HoneyShare&, const HoneyShare&) = default;
};

struct HoneySharesRead {
    // Shares above 0, as fractions capped at 1.
    std::vector<HoneyShare> shares{};
    // The hives whose text is not a number.
    QStringList unreadable{};
    // The percentages above 0, added up (not capped).
    double percentSum = 0;
};

// One pull as the form saves it.
struct HoneyHarvestDraft {
    QString harvestId{};
    bool isEdit = false;
    // None for an apiary-level pull.
    std::optional<QString> hiveId{};
    QDateTime harvestedAt{};
    double weight = 0;
    HoneyUnit unit = HoneyUnit::gallon;
    std::optional<std::int64_t> framesPulled{};
    std::optional<FrameSize> frameSize{};
    std::optional<std::int64_t> framesLeftBehind{};
    std::optional<double> brix{};
    std::optional<double> moisturePct{};
    std::optional<HoneyColor> color{};
    std::optional<QString> notes{};
    HoneyFloral floral{};
    // An apiary-level pull: the hives that had a share field and the shares typed for them. A
    // stored share of a hive without a field (archived since) stays as it is.
    QStringList shareHiveIds{};
    std::vector<HoneyShare> shares{};
};

struct HoneyHarvestSaved {
    QString harvestId{};
    int remindersCompleted = 0;
};

// What the form loads: the harvest (when editing), its shares by hive and the hives it offers.
struct HoneyHarvestFormData {
    std::optional<HoneyHarvest> harvest{};
    std::map<QString, double> shares{};
    // The active hives of every place by name, then the pull's own hive when it is no longer
    // active (archived), so that a correction shows where it belongs.
    std::vector<Hive> hives{};
};

// The harvest form's fields read as a save takes them.
struct HoneyHarvestFields {
    static HoneyFloral readFloral(const HoneyFloralFields& fields);
    static HoneySharesRead readShares(const std::vector<HoneyShareField>& fields);
    // The text of a stored fraction in a share field: whole percent (0.333 gives "33").
    static QString shareText(double fraction);
};

} // namespace vd
