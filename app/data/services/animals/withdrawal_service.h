#pragma once

#include "data/enums.h"
#include "data/services/apiary/public/treatment_withdrawals.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// Food about to be recorded or taken from an animal: the eggs of a bird or a flock (all its birds,
// or the birds of one kind), the milk of an animal, the meat of a bird, a group of birds or an
// animal, on `day` (the record's day in the place's calendar).
struct WithdrawalQuery {
    EntityType target = EntityType::livestock; // bird, flock or livestock
    QString id;
    FoodProduct product = FoodProduct::meat;
    QDate day;
    std::optional<PoultryKind> kind; // for a flock: only the birds of this kind
};

// A treatment whose withdrawal covers that food. It refuses nothing: the record is still saved.
struct WithdrawalWarning {
    QString treatmentName;
    QString species; // the treated animal's kind, as its value name
    FoodProduct product = FoodProduct::meat;
    WithdrawalRuleKind rule = WithdrawalRuleKind::days;
    QDate appliedOn;
    // The first day the food may be used; none where no label sets a figure for this species
    // (off-label, or a label that bars it), which only a veterinarian can give.
    std::optional<QDate> endsOn;
    friend bool operator==(const WithdrawalWarning&, const WithdrawalWarning&) = default;
};

// The withdrawal check every screen that records or takes food from an animal calls (the egg log,
// the milk record, processing a bird, a group of birds or an animal). Each treatment's rule comes
// from its label's per-species table, the user's own treatments apply their one figure to every
// product.
class WithdrawalService {
public:
    explicit WithdrawalService(GardenDatabase& db)
        : m_db(db) {}

    // One warning per treatment still running on that day, the open ones (no end date) first, then
    // by the latest end; empty when nothing waits or the animal is gone.
    std::vector<WithdrawalWarning> warningsFor(const WithdrawalQuery& query) const;

    // With no figure on the label, a warning stays up this long after the application.
    static constexpr int kOpenWithdrawalDays = 90;

private:
    GardenDatabase& m_db;
};

} // namespace vd
