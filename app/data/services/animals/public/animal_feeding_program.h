#pragma once

#include "data/enums.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

namespace vd {

// The feeding programmes a bird or an animal can follow, stored by name under "feedingPlan" in
// its breeding traits. `chickenBreeder` has no stages.
// clang-format off
VD_ENUM(AnimalFeedingProgram, chickenLayer3Stage, chickenLayerCombined, chickenAllFlock, chickenMeat,
        chickenBreeder, duckLayer, turkeyMeat, quailBobwhiteLayer, quailCoturnixLayer, gooseMeat, goatDairy,
        goatMeat, sheepMeat, pigMarket, cattleBeef, dairyHeifer, rabbitMeat)
// clang-format on

using AnimalFeedType = std::variant<PoultryFeedType, LivestockFeedType>;

struct AnimalFeedStage {
    const char* label;
    int fromWeeks;
    // Exclusive; none: the stage has no end.
    std::optional<int> toWeeks;
    AnimalFeedType feedType;
    const char* guidance;
    const char* warning; // nullptr: none
    const char* citation;
    // Reached by the animal's weight: an age never selects it.
    bool weightBased = false;
};

const std::vector<AnimalFeedStage>& stagesOf(AnimalFeedingProgram program);
// The first stage holding that age in whole weeks.
std::optional<AnimalFeedStage> stageForAge(AnimalFeedingProgram program, int ageWeeks);
// Exact value name; none for none, empty or unknown.
std::optional<AnimalFeedingProgram> programByName(const std::optional<QString>& name);
// Each stage's feed once, in stage order.
std::vector<AnimalFeedType> feedTypesFor(AnimalFeedingProgram program);
// The one programme among `programs` that feeds this type; none when none or several do.
std::optional<AnimalFeedingProgram> inferProgramForFeed(const std::vector<AnimalFeedingProgram>& programs,
                                                        const AnimalFeedType& feedType);
// The publications a citation names, in the order it names them.
QStringList animalSourceUrlsForCitation(const QString& citation);
QStringList programSourceUrls(AnimalFeedingProgram program);
// "Milk / replacer", "Starter-grower" …
QString animalFeedTypeLabel(const AnimalFeedType& feedType);
// "AnimalFeedingProgram.goatDairy"
QString programText(AnimalFeedingProgram program);

// The programme an animal follows when it has none stored: by kind and purpose; none for `other`.
std::optional<AnimalFeedingProgram> defaultLivestockProgram(LivestockKind kind,
                                                            std::optional<LivestockPurpose> purpose);
// For birds the purpose is the traits' and a rooster chicken eats all-flock. A quail follows its
// kind, read from `breed` (the breed's id or name): none when the record cannot tell, so the
// keeper is asked.
std::optional<AnimalFeedingProgram> defaultPoultryProgram(PoultryKind kind,
                                                          std::optional<PoultryPurpose> purpose,
                                                          std::optional<BirdSex> sex,
                                                          const std::optional<QString>& breed = std::nullopt);
// Coturnix (Japanese, Pharaoh, Jumbo …) lay from 6–8 weeks on a layer programme; bobwhite take
// the longer developer programme; none for any other or unknown quail.
std::optional<AnimalFeedingProgram> quailProgramFor(const std::optional<QString>& breed);
// The programmes offered for a kind, in catalogue order.
std::vector<AnimalFeedingProgram> livestockPrograms(LivestockKind kind);
std::vector<AnimalFeedingProgram> poultryPrograms(PoultryKind kind);

} // namespace vd
