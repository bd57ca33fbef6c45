#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vd {

struct SoilTest;
struct Zone;

// An amount for one bed: pounds and the same in cups (1.5 cups per pound of granular product).
struct BedConversion {
    QString label;
    double lb = 0;
    double cups = 0;
};

struct SecondaryAmendment {
    QString name;
    QString reason;
    std::vector<BedConversion> perBed;
};

// A soil test in plain words: the urgent actions, a sentence per reading and the amounts per bed.
struct SoilTestInterpretation {
    QStringList flags;
    std::optional<QString> phNote;
    std::optional<QString> phosphorusNote;
    std::optional<QString> potassiumNote;
    std::optional<QString> soilClassNote;
    std::vector<BedConversion> limePerBed;
    std::vector<BedConversion> npkPerBed;
    std::vector<SecondaryAmendment> secondaryAmendments;

    bool isEmpty() const;
};

// Reads one stored soil test; pure, writes nothing. Beds are the soil plots among `plots` whose
// area is known, else five standard bed sizes.
class SoilTestInterpreter {
public:
    static SoilTestInterpretation interpret(const SoilTest& test, const std::vector<Zone>& plots = {});
};

} // namespace vd
