#pragma once

// The pieces the planner's sheets share: money fields with the currency symbol at their start,
// rows of choice chips, muted captions, and the reading of a typed amount.

#include "data/enums.h"
#include "data/helpers/money.h"
#include "data/services/finance/public/expansion_scenario_draft.h"

#include "shared/awaiting.h"
#include "shared/bottom_sheet.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QTimeZone>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace vd {

class OutlinedField;
class FinanceApi;

// The top of a planner form: its column, the name field and the row of domain chips.
struct ExpansionFormHead {
    QVBoxLayout* column;
    OutlinedField* name;
    QWidget* domains;
};

// How an existing scenario's draft is written: as a plan, or as an investment already made.
enum class ExpansionUpdate { plan, investment };

struct ExpansionAmountReading {
    // The amount; none for a blank field.
    std::optional<Money> amount;
    // Something was typed that is no amount ("1.2.3", ".").
    bool unreadable = false;
};

class ExpansionFormPieces {
public:
    // Digits and points only, the symbol of `currency` at the field's start.
    static OutlinedField* moneyField(const QString& label, const QString& name, const QString& currency,
                                     QWidget* parent);
    static ExpansionAmountReading readAmount(const OutlinedField* field, const QString& currency);
    // "1200" for 1200, "12.5": the shortest text of a stored amount.
    static QString amountText(std::optional<double> stored, const QString& currency);
    static QWidget* chipRow(QWidget* parent, const QString& name);
    static void clearChips(QWidget* row);
    static QPushButton* addChip(QWidget* row, const QString& label, bool selected, const QString& name,
                                std::function<void()> onPick);
    // "None" (when offered) and the nine domains; a tap calls `onPick`.
    static void fillDomainChips(QWidget* row, std::optional<FinanceDomain> chosen, bool offerNone,
                                const std::function<void(std::optional<FinanceDomain>)>& onPick);
    static QLabel* muted(const QString& text, QWidget* parent);
    // The form's column with its title and note, the name field and the domain chips under their
    // question; `names` starts the object names ("scenario": "scenarioName", "scenarioDomains").
    static ExpansionFormHead formHead(QWidget* form, const QString& title, const QString& note,
                                      const QString& names);
    // The start day of an investment: now for today, else noon of the picked day.
    static QDateTime startOfPickedDay(const QDate& day);
    // A sheet's error line, hidden until it has something to say.
    static QLabel* messageLine(const QString& name, QWidget* parent);
    // Writes the draft: a new scenario under `newId` (the sheet keeps it, so a retry writes the same
    // row), or the existing one. Empty after a write, else why it failed.
    static QCoro::Task<QString> writeScenario(std::shared_ptr<const FinanceApi> finance, QTimeZone zone,
                                              std::optional<QString> existingId, QString newId,
                                              QString currency, ExpansionScenarioDraft draft,
                                              ExpansionUpdate update);
    // Shows `content` in a bottom sheet until it finishes; whether it finished with true.
    template <class Content>
    static QCoro::Task<bool> execSheet(Content* content, QWidget* context, QString name) {
        auto* sheet = new BottomSheet(content, context);
        sheet->setObjectName(name);
        QObject::connect(content, &Content::finished, sheet,
                         [sheet](bool done) { done ? sheet->accept() : sheet->reject(); });
        auto closed = execAsync(sheet);
        co_return co_await closed == QDialog::Accepted;
    }
};

} // namespace vd
