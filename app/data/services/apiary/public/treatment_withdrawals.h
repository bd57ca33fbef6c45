#pragma once

#include "data/services/apiary/public/treatment_label.h"
#include "data/services/catalogue/public/treatment_types_row.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vd {

// What may be taken from a treated animal or hive.
enum class FoodProduct { meat, milk, eggs, honey };

// How a label rules one product of one species.
enum class WithdrawalRuleKind {
    days,            // wait `days` after the application (0: no wait)
    notForLactating, // the label bars lactating dairy animals: no milk figure exists
    notForLayers,    // the label bars laying birds: no egg figure exists
    notForSpecies,   // the label bars the species altogether
    askVet,          // off-label for the species: only a veterinarian can set a withdrawal
    removeSupers,    // honey: no supers on the hive while it is treated
};

struct WithdrawalRule {
    WithdrawalRuleKind kind = WithdrawalRuleKind::days;
    int days = 0;
    // Days when a label gives one; none for the rules that have no figure.
    bool hasFigure() const { return kind == WithdrawalRuleKind::days; }
    friend bool operator==(const WithdrawalRule&, const WithdrawalRule&) = default;
};

// One species' row of a treatment's withdrawal table; a product the row lacks does not apply.
struct SpeciesWithdrawal {
    QString species; // PoultryKind or LivestockKind value name; "honeyBee" for hives
    std::optional<WithdrawalRule> meat;
    std::optional<WithdrawalRule> milk;
    std::optional<WithdrawalRule> eggs;
    std::optional<WithdrawalRule> honey;
    // How long the label runs one treatment from its first application (the strips stay in, the
    // last dose goes in); none where the label's cadence says it.
    std::optional<int> courseDays;
    const std::optional<WithdrawalRule>& rule(FoodProduct product) const;
};

// The per-species withdrawal table a treatment's label sets, stored as JSON in `withdrawals_json`:
// [{"species": "cow", "meat": 48, "milk": "not_for_lactating"}, …]; a rule is a whole number of days
// or one of "not_for_lactating", "not_for_layers", "not_for_species", "ask_vet", "remove_supers". A
// honey rule counts from the end of the treatment, which a row may give as "course_days" (42: the
// strips stay in six weeks).
class TreatmentWithdrawals {
public:
    // The table; none when absent, malformed or holding an unknown rule.
    static std::optional<std::vector<SpeciesWithdrawal>> parse(const std::optional<QString>& json);
    // The rule for one species and product. A species the table lacks is off-label (ask your
    // veterinarian) unless the table waits for nothing anywhere. A treatment without a table (the
    // user's own) applies its one figure to every product; none: nothing to wait for is known.
    static std::optional<WithdrawalRule> ruleFor(const TreatmentType& treatment, const QString& species,
                                                 FoodProduct product);
    // The days from the first application to the end of the treatment: the label's course for the
    // species, or the last dose of the cadence chosen (the label's own where none was); 0 for one dose.
    static int courseDays(const TreatmentType& treatment, const QString& species,
                          const TreatmentCadence& chosen = {});
    static std::optional<WithdrawalRule> parseRule(const QString& text);
    static QString ruleName(WithdrawalRuleKind kind);

    // The dose bases a label states a dose by.
    static const QStringList& doseBases();
};

} // namespace vd
