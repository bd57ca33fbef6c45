/*
 * Reads a plot's reserved plantings, lets the user tick some of them and writes the selection back
 * in one call. The constructor shows only a title at first; the answer to its read fills m_entries
 * and m_chosen, and build() then adds one card per planting and the save button. A new date, tick
 * or count ends in showState(), which derives the button's text and enabled state from m_chosen,
 * m_saving and problem(). Saving takes two steps: save() asks whether something still grows in the
 * plot, then sow() collects the ticked entries and sends them.
 */
#include "features/plants/plots/mark_bed_sowed_sheet.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/plots/public/plots_api.h"
#include "features/plants/plots/planted_date_row.h"
#include "features/plants/plots/plot_presenter.h"
#include "features/plants/plots/plot_widget_parts.h"
#include "features/plants/plots/row_picker_field.h"
#include "l10n/app_localizations.h"
#include "shared/answered.h"
#include "shared/buttons.h"
#include "shared/failure_reason.h"
#include "shared/outlined_field.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/sheet_answer.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace vd {

namespace {
// Serves both the title, with the plot's name, and the save button, with the number of ticked
// entries as text, so two ticks put "2" into the same sentence.
QString sowedText(const QString& what) {
    const auto& t = AppLocalizations::ofOrTemplate();
    return t.plantsMarkBedSowed(what);
}
} // namespace

QString MarkBedSowedSheet::entryLabel(const PlantingListRow& row) {
    // The match is exact and case-sensitive: only this spelling counts as having no variety and
    // leaves the crop name alone.
    if (row.varietyName == QStringLiteral("Unspecified"))
        return row.cropName;
    return row.cropName + QStringLiteral(" \u2014 ") + row.varietyName;
}

MarkBedSowedSheet::MarkBedSowedSheet(ProviderContainer& container, const QString& plotId,
                                     const QString& plotName, const std::optional<QString>& onlyPlantingId,
                                     QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_plotId(plotId)
    , m_plotName(plotName)
    , m_date(dateOnly(propertyNow()).date()) {
    setObjectName(QStringLiteral("markBedSowedSheet"));
    const auto& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, spacing::l, 20, spacing::xl);
    column->setSpacing(spacing::s);
    auto* title = typeLabel(sowedText(plotName), TypeRole::titleLarge, s.onSurface, this);
    title->setObjectName(QStringLiteral("sheetTitle"));
    column->addWidget(title);
    whenAnswered(
        this, m_container.read(faceProvider<PlotsApi>())->reservedForSowing(plotId, onlyPlantingId),
        [this, column](std::vector<PlantingListRow> entries) {
            // m_chosen starts with every planting and has to be filled before build(), whose
            // closing showState() counts it for the button.
            m_entries = std::move(entries);
            for (const auto& e : m_entries)
                m_chosen << e.plantingId;
            build(column);
        },
        [this, column](const Failure& failure) {
            // build() doesn't run on this path, so m_save, m_dateRow and m_error stay null. save()
            // copes because m_chosen is still empty and it returns before using them.
            auto* failed = typeLabel(
                AppLocalizations::ofOrTemplate().plantsBedReservedReadFailed(failureReason(failure)),
                TypeRole::bodyMedium, activeColorScheme().error, this);
            failed->setObjectName(QStringLiteral("readError"));
            column->addWidget(failed);
            column->addStretch(1);
        });
}

void MarkBedSowedSheet::build(QVBoxLayout* column) {
    const auto& t = AppLocalizations::ofOrTemplate();
    const auto& s = activeColorScheme();
    // With nothing reserved there is no date row and no button; m_save stays null, which
    // showState() takes as its sign to do nothing.
    if (m_entries.empty()) {
        auto* empty =
            typeLabel(t.plantsNothingReservedBedStill(), TypeRole::bodyMedium, s.onSurfaceVariant, this);
        empty->setObjectName(QStringLiteral("nothingReserved"));
        column->addWidget(empty);
        column->addStretch(1);
        return;
    }
    // Takes m_date rather than today, so a date set through setDate() while the read was under way
    // is kept.
    m_dateRow = new PlantedDateRow(QStringLiteral("sowingDateButton"), m_date, this);
    connect(m_dateRow, &PlantedDateRow::picked, this, &MarkBedSowedSheet::setDate);
    column->addWidget(m_dateRow);
    for (const auto& e : m_entries)
        column->addWidget(entryCard(e));
    m_error = typeLabel({}, TypeRole::bodySmall, s.error, this);
    m_error->setObjectName(QStringLiteral("sowError"));
    column->addWidget(m_error);
    // Created after the cards and the error label, because a non-null m_save tells showState()
    // that all the widgets it touches exist.
    m_save = filledButton(QString(), this);
    m_save->setObjectName(QStringLiteral("markSowedButton"));
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    column->addWidget(m_save);
    column->addStretch(1);
    showState();
}

QWidget* MarkBedSowedSheet::entryCard(const PlantingListRow& row) {
    const auto& t = AppLocalizations::ofOrTemplate();
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("sowEntry_") + row.plantingId);
    card->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(spacing::m, spacing::s, spacing::m, spacing::s);
    layout->setSpacing(spacing::s);
    auto* box = new QCheckBox(entryLabel(row), card);
    box->setObjectName(QStringLiteral("tick_") + row.plantingId);
    box->setChecked(true);
    layout->addWidget(box);
    // std::map keeps references to its elements valid when others are inserted, so entry stays
    // usable here. Each id in m_chosen needs such an entry, since problem() and sow() look it up
    // with at(), which throws on a missing key.
    Entry& entry = m_fields[row.plantingId];
    // Made once and only hidden while unticked, so what was typed comes back with the tick.
    entry.details = new QWidget(card);
    auto* details = new QVBoxLayout(entry.details);
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(spacing::s);
    auto* quantity = new OutlinedField(t.plantsQuantityOptional(), entry.details);
    entry.quantity = quantity->edit();
    entry.quantity->setObjectName(QStringLiteral("quantity_") + row.plantingId);
    entry.quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    details->addWidget(quantity);
    entry.row = new RowPickerField(m_container, m_plotId, entry.rowLabel, entry.details);
    details->addWidget(entry.row);
    layout->addWidget(entry.details);
    const QString id = row.plantingId;
    connect(entry.quantity, &QLineEdit::textChanged, this, [this] { showState(); });
    connect(entry.row, &RowPickerField::changed, this,
            [this, id](std::optional<QString> label) { m_fields[id].rowLabel = std::move(label); });
    // Removing the id before adding it keeps m_chosen free of duplicates. A planting ticked again
    // goes to the end: from A, B, C, unticking and reticking A gives B, C, A, the order in which
    // sow() passes them on.
    connect(box, &QCheckBox::toggled, this, [this, id](bool on) {
        m_chosen.removeAll(id);
        if (on)
            m_chosen << id;
        m_fields[id].details->setVisible(on);
        showState();
    });
    return card;
}

void MarkBedSowedSheet::setDate(const QDate& date) {
    m_date = date;
    showState();
}

void MarkBedSowedSheet::setTicked(const QString& plantingId, bool ticked) {
    // Goes through the checkbox so that its toggled handler updates m_chosen and the card
    // together. An unknown id finds no box and changes nothing.
    if (auto* box = findChild<QCheckBox*>(QStringLiteral("tick_") + plantingId))
        box->setChecked(ticked);
}

QLineEdit* MarkBedSowedSheet::quantityField(const QString& plantingId) const {
    // find() instead of operator[], which would insert an empty entry for an unknown id; such an
    // id gives a null pointer.
    const auto f = m_fields.find(plantingId);
    return f == m_fields.end() ? nullptr : f->second.quantity;
}

RowPickerField* MarkBedSowedSheet::rowPicker(const QString& plantingId) const {
    const auto f = m_fields.find(plantingId);
    return f == m_fields.end() ? nullptr : f->second.row;
}

std::optional<QString> MarkBedSowedSheet::problem() const {
    const auto& t = AppLocalizations::ofOrTemplate();
    // Looks at ticked entries only, so a 0 typed into a card that is then unticked doesn't block
    // the save. The first bad count decides the message.
    for (const QString& id : m_chosen) {
        const auto count = typedWholeNumber(m_fields.at(id).quantity);
        if (count && *count < 1)
            return t.plantsQuantityStartsLeaveEmpty();
    }
    return std::nullopt;
}

void MarkBedSowedSheet::showState() {
    // Reached with no button when setDate() is called before build() or when nothing is reserved;
    // m_date is already stored by then.
    if (!m_save)
        return;
    m_dateRow->setDate(m_date);
    m_save->setText(sowedText(QString::number(m_chosen.size())));
    const auto bad = problem();
    if (bad)
        m_error->setText(*bad);
    m_error->setVisible(!m_error->text().isEmpty());
    // All three conditions matter: something is ticked, no save is running and each ticked count
    // is acceptable.
    m_save->setEnabled(!m_chosen.isEmpty() && !m_saving && !bad);
}

void MarkBedSowedSheet::save() {
    // Repeats the button's conditions because save() is public and can be called without a click.
    if (m_chosen.isEmpty() || m_saving || problem())
        return;
    // Set before the question goes out, so a second save() returns at once while the answer is
    // pending.
    m_saving = true;
    showState();
    whenAnswered(
        this, m_container.read(faceProvider<PlotsApi>())->hasGrowing(m_plotId),
        [this](bool growing) {
            // Cleared before the dialog so that showState() gives the button back if the user
            // dismisses it; sow() sets it again for the write.
            m_saving = false;
            BedSowing sowing;
            if (growing) {
                // The sheet can be destroyed while the dialog is open, so no member may be touched
                // afterwards until this pointer has been checked.
                QPointer<MarkBedSowedSheet> self(this);
                const auto reset = PlotPresenter::current().choose(
                    this, AppLocalizations::ofOrTemplate().plantsBedStillHasGrowing(),
                    AppLocalizations::ofOrTemplate().plantsStillHavePlantsRecorded(),
                    AppLocalizations::ofOrTemplate().plantsKeep(),
                    AppLocalizations::ofOrTemplate().plantsReset());
                if (!self)
                    return;
                // Three outcomes: no answer stops here with nothing written, false sows beside
                // what grows there, and true asks for a reset first.
                if (!reset)
                    return showState();
                sowing.resetFirst = *reset;
            }
            sow(std::move(sowing));
        },
        [this](const Failure& failure) {
            m_saving = false;
            m_error->setText(writeFailedText(failure));
            showState();
        });
}

void MarkBedSowedSheet::sow(BedSowing sowing) {
    // Checked again because only the button is disabled during the wait: ticks and counts could
    // have changed since save() tested them.
    if (m_chosen.isEmpty() || problem())
        return showState();
    m_saving = true;
    // Emptied before showState(), which hides the label when it has no text, so an earlier failure
    // doesn't stay on screen during the new attempt.
    m_error->clear();
    showState();
    sowing.plantingIds = m_chosen;
    sowing.date = dateOnly(m_date);
    for (const QString& id : m_chosen) {
        const Entry& e = m_fields.at(id);
        // Empty fields are left out rather than sent as zero. An entry with count 12 and row "
        // North " adds 12 and "North" under its id; one with both blank adds only its id to
        // plantingIds.
        if (const auto count = typedWholeNumber(e.quantity))
            sowing.quantities[id] = *count;
        if (e.rowLabel && !e.rowLabel->trimmed().isEmpty())
            sowing.rowLabels.emplace_back(id, e.rowLabel->trimmed());
    }
    whenAnswered(
        this, m_container.read(faceProvider<PlotsApi>())->sowBed(m_plotId, sowing),
        [this] { Q_EMIT saved(true); },
        [this](const Failure& failure) {
            // Nothing was written: the user can correct and try again.
            m_saving = false;
            m_error->setText(writeFailedText(failure));
            showState();
        });
}

bool showMarkBedSowedSheet(QWidget* context, ProviderContainer& container, const QString& plotId,
                           const QString& plotName, const std::optional<QString>& onlyPlantingId) {
    auto* sheet = new MarkBedSowedSheet(container, plotId, plotName, onlyPlantingId);
    // A sheet closed without `saved` gives no answer, which counts as false.
    return askInSheet(context ? context->window() : nullptr, sheet, &MarkBedSowedSheet::saved)
        .value_or(false);
}

} // namespace vd
