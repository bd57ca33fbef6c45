#pragma once

#include "data/enums.h"
#include "data/services/animals/public/animal_feeding_program.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace vd {

// Whose feed: birds keep their feed changes in bird_events, animals in livestock_events.
// clang-format off
VD_ENUM(FeedDomain, bird, livestock)
// clang-format on

// The domain's feed types in their order, as value names.
QStringList feedTypeNames(FeedDomain domain);
// The feed type of a stored name; none when no type of the domain has it.
std::optional<AnimalFeedType> feedTypeNamed(FeedDomain domain, const QString& name);
// The programmes offered for a stored kind name of the domain; none for guinea fowl and `other`.
std::vector<AnimalFeedingProgram> feedProgramsForKind(FeedDomain domain, const QString& kindName);

// One row of the diet screen.
struct DietAnimal {
    QString id{};
    // A group's label or breed; one animal's name, band or tag, or breed. None: the kind's label.
    // A group shows as "12 × " before it.
    std::optional<QString> label{};
    std::int64_t headcount = 1;
    // The newest feed change's subject when it names a feed type of the domain.
    std::optional<QString> currentFeed{};
    QString kindName{};
    bool operator==(const DietAnimal&) const = default;
};

struct DietChange {
    QString animalId{};
    QString feed{};
};

struct DietSaveOutcome {
    // Rows whose feed changed.
    int changed = 0;
    // Rows that took the programme their feed points to.
    int plansSet = 0;
    // Rows whose stored traits could not be read: their feed is logged, their traits kept.
    QStringList unreadableTraits{};
};

} // namespace vd
