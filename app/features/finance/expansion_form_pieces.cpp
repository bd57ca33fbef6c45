/*
 * Supplies the shared parts of the expansion forms: money fields with a currency symbol, chip
 * rows, text lines, the common form head and the scenario write. Chip rows follow one cycle:
 * chipRow installs the layout, clearChips empties it and addChip fills it, with the picked value
 * held by the caller. Money text goes through readAmount on the way in and amountText on the way
 * out. writeScenario chooses between insert and update and reduces the outcome to a message, empty
 * on success.
 */
#include "features/finance/expansion_form_pieces.h"

#include "data/reference/currency_by_country.h"
#include "data/services/finance/public/finance_api.h"
#include "data/services/finance/public/finance_labels.h"
#include "l10n/app_localizations.h"
#include "platform/clock.h"
#include "shared/buttons.h"
#include "shared/failure_reason.h"
#include "shared/flow_layout.h"
#include "shared/outlined_field.h"
#include "shared/style_role.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QCoro/QCoroFuture>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vd {

namespace {

// Puts the symbol at the leading edge and reserves text room beside it. A symbol 10 wide in a
// field 200 wide sits at x 4 with a left text margin of 12; from right to left it sits at 186 with
// a right margin of 12.
void placeExpansionSymbol(QLineEdit* edit, QLabel* symbol) {
    symbol->adjustSize();
    const int w = symbol->width();
    const bool rtl = edit->layoutDirection() == Qt::RightToLeft;
    symbol->move(rtl ? edit->width() - w - 4 : 4, (edit->height() - symbol->height()) / 2);
    edit->setTextMargins(rtl ? 0 : w + 2, 0, rtl ? w + 2 : 0, 0);
}

// Keeps the symbol in place as the field changes size, is shown or switches direction. It is a
// child of the field, so Qt deletes it along with the field.
class ExpansionSymbolPlacer : public QObject {
public:
    ExpansionSymbolPlacer(QLineEdit* edit, QLabel* symbol)
        : QObject(edit)
        , m_edit(edit)
        , m_symbol(symbol) {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_edit && (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
                                  event->type() == QEvent::LayoutDirectionChange))
            placeExpansionSymbol(m_edit, m_symbol);
        // The events are only observed; returning true would keep them from the field itself.
        return false;
    }

private:
    QLineEdit* m_edit;
    QLabel* m_symbol;
};

} // namespace

OutlinedField* ExpansionFormPieces::moneyField(const QString& label, const QString& name,
                                               const QString& currency, QWidget* parent) {
    auto* field = new OutlinedField(label, parent);
    field->edit()->setObjectName(name);
    // Restricts characters, not form: several points still pass, so the text must go through
    // readAmount before use.
    field->edit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), field->edit()));
    field->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // A child of the line edit, so its position is relative to the field and it is drawn on top of
    // it.
    auto* symbol = new QLabel(currencySymbolFor(currency), field->edit());
    symbol->setObjectName(QStringLiteral("currencySymbol"));
    symbol->setFont(typeFont(TypeRole::bodyLarge));
    setLabelColor(symbol, activeColorScheme().onSurfaceVariant);
    new ExpansionSymbolPlacer(field->edit(), symbol);
    return field;
}

// Separates blank from unusable input. An empty field gives no amount and a false flag, while "-5"
// or text that Money::parse rejects gives no amount and a true flag, so a caller can treat blank
// as optional and still report bad input.
ExpansionAmountReading ExpansionFormPieces::readAmount(const OutlinedField* field, const QString& currency) {
    const QString text = field->edit()->text().trimmed();
    if (text.isEmpty())
        return {};
    const auto amount = Money::parse(text, currency);
    if (!amount || amount->isNegative())
        return {std::nullopt, true};
    return {amount, false};
}

// Yields an empty string both for no stored value and for one that Money::fromStored does not
// accept.
QString ExpansionFormPieces::amountText(std::optional<double> stored, const QString& currency) {
    if (!stored)
        return {};
    const auto money = Money::fromStored(*stored, currency);
    return money ? money->toPlainText() : QString();
}

QWidget* ExpansionFormPieces::chipRow(QWidget* parent, const QString& name) {
    auto* row = new QWidget(parent);
    row->setObjectName(name);
    // Passing the row as parent installs the layout on it; clearChips and addChip rely on finding
    // it through row->layout().
    new FlowLayout(row, spacing::s, spacing::s);
    return row;
}

void ExpansionFormPieces::clearChips(QWidget* row) {
    QLayout* layout = row->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Hidden at once because deletion waits for the event loop; otherwise old chips could
            // still be seen among the new ones. The delay matters when a chip's own click handler
            // refills the row, since that chip is still emitting its signal.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

QPushButton* ExpansionFormPieces::addChip(QWidget* row, const QString& label, bool selected,
                                          const QString& name, std::function<void()> onPick) {
    auto* chip = new QPushButton(buttonText(label), row);
    chip->setObjectName(name);
    chip->setCheckable(true);
    chip->setChecked(selected);
    chip->setFont(typeFont(TypeRole::labelLarge));
    chip->setCursor(Qt::PointingHandCursor);
    setStyleRole(chip, StyleRole::chip);
    row->layout()->addWidget(chip);
    QObject::connect(chip, &QPushButton::clicked, row, [chip, selected, onPick = std::move(onPick)] {
        // A click toggles a checkable button by itself. This puts back the state the chip was
        // built with, so the selection changes only when the caller records the pick and refills
        // the row.
        chip->setChecked(selected);
        onPick();
    });
    return chip;
}

// Rebuilds the whole row for the current choice. With nothing chosen the none chip is checked if
// offered; otherwise no chip is checked, because an empty optional equals no domain.
void ExpansionFormPieces::fillDomainChips(QWidget* row, std::optional<FinanceDomain> chosen, bool offerNone,
                                          const std::function<void(std::optional<FinanceDomain>)>& onPick) {
    clearChips(row);
    if (offerNone)
        addChip(row, AppLocalizations::ofOrTemplate().financeDomainNone(), !chosen,
                QStringLiteral("domainChip_none"), [onPick] { onPick(std::nullopt); });
    // Takes the domains from the enum itself, so a new value gets a chip without a change here.
    for (const FinanceDomain d : enumValues<FinanceDomain>())
        addChip(row, FinanceLabels::domainLabel(d), chosen == d, QStringLiteral("domainChip_") + enumName(d),
                [onPick, d] { onPick(d); });
}

QLabel* ExpansionFormPieces::muted(const QString& text, QWidget* parent) {
    auto* label = typeLabel(text, TypeRole::bodySmall, activeColorScheme().onSurfaceVariant, parent);
    label->setWordWrap(true);
    return label;
}

// Gives today or a later day the current moment, and an earlier day its local noon. At 15:30 on 10
// May, picking 10 May returns 15:30 that day and picking 9 May returns 9 May 12:00. The result is
// therefore never later than now.
QDateTime ExpansionFormPieces::startOfPickedDay(const QDate& day) {
    const QDateTime now = Clock::now();
    if (day >= now.toLocalTime().date())
        return now;
    return QDateTime(day, QTime(12, 0));
}

// Lays out the top of a form and returns the column, so the caller can append its own fields
// below. The names argument is a prefix: "plan" gives the object names planName and planDomains.
// The domain row is returned empty, ready for fillDomainChips.
ExpansionFormHead ExpansionFormPieces::formHead(QWidget* form, const QString& title, const QString& note,
                                                const QString& names) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(spacing::l, 0, spacing::l, spacing::l);
    column->setSpacing(spacing::m);
    column->addWidget(typeLabel(title, TypeRole::titleLarge, s.onSurface, form));
    column->addWidget(muted(note, form));
    auto* name = new OutlinedField(t.expansionName(), form);
    name->setMaxChars(OutlinedField::kNameMaxChars);
    name->edit()->setObjectName(names + QStringLiteral("Name"));
    name->setHint(t.expansionNameHint());
    column->addWidget(name);
    column->addWidget(typeLabel(t.financeWhichDomain(), TypeRole::labelLarge, s.outline, form));
    auto* domains = chipRow(form, names + QStringLiteral("Domains"));
    column->addWidget(domains);
    return {column, name, domains};
}

QLabel* ExpansionFormPieces::messageLine(const QString& name, QWidget* parent) {
    auto* message = typeLabel(QString(), TypeRole::bodyMedium, activeColorScheme().error, parent);
    message->setObjectName(name);
    message->setWordWrap(true);
    // Starts hidden so that it takes no room in the layout until there is a message to show.
    message->hide();
    return message;
}

// Takes its arguments by value because a coroutine may outlive the caller's variables; the copies
// stay in its frame across the await. Holding the shared pointer there also keeps the planner
// reference valid.
QCoro::Task<QString> ExpansionFormPieces::writeScenario(std::shared_ptr<const FinanceApi> finance,
                                                        QTimeZone zone, std::optional<QString> existingId,
                                                        QString newId, QString currency,
                                                        ExpansionScenarioDraft draft,
                                                        ExpansionUpdate update) {
    const FinanceApi& planner = *finance;
    // Without an existing id the draft is inserted under newId. With one, newId and currency are
    // not used, and update selects whether the plan or the investment is written.
    if (!existingId) {
        auto written = planner.insertScenario(zone, newId, currency, draft);
        const Result<bool> answer = co_await written;
        co_return answer ? QString() : writeFailedText(answer.failure());
    }
    auto written = update == ExpansionUpdate::plan ? planner.updatePlan(zone, *existingId, draft)
                                                   : planner.updateInvestment(zone, *existingId, draft);
    const Result<void> answer = co_await written;
    co_return answer ? QString() : writeFailedText(answer.failure());
}

} // namespace vd
