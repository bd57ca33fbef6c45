/*
 * Records that a planting was moved to a plot, or to no particular plot, with a date and a count.
 * The constructor builds the widgets once and hides the body until the watched context arrives;
 * each new context then refreshes the label, the choices and the count through showContext(). The
 * choice lives in m_plotId and m_notTied, and showChoices() rebuilds the chips, notes and radio
 * buttons from them. save() validates, asks about rotation when a plot is chosen and hands a fixed
 * copy of the input to writePlanted(), which emits `saved` on success.
 */
#include "features/plants/plots/mark_planted_sheet.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/plots/public/plots_api.h"
#include "features/plants/choice_chips.h"
#include "features/plants/plots/folk_antagonism_notes.h"
#include "features/plants/plots/planted_date_row.h"
#include "features/plants/plots/plot_widget_parts.h"
#include "features/plants/plots/rotation_check.h"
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

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vd {

MarkPlantedSheet::MarkPlantedSheet(ProviderContainer& container, const QString& plantingId, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_plantingId(plantingId)
    , m_date(dateOnly(propertyNow()).date()) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("markPlantedSheet"));
    const auto& s = activeColorScheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, spacing::l, 20, spacing::xl);
    column->setSpacing(spacing::s);
    column->addWidget(typeLabel(t.plantsMarkPlanted(), TypeRole::titleLarge, s.onSurface, this));
    m_label = typeLabel({}, TypeRole::bodySmall, s.outline, this);
    m_label->setObjectName(QStringLiteral("plantingLabel"));
    column->addWidget(m_label);
    m_message = typeLabel({}, TypeRole::bodyMedium, s.error, this);
    m_message->setObjectName(QStringLiteral("contextMessage"));
    m_message->hide();
    column->addWidget(m_message);

    m_body = new QWidget(this);
    // Stays hidden until showContext() has something to show, so the form can't be filled in
    // before the planting is known.
    m_body->hide();
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(spacing::s);
    body->addWidget(plotCaption(t.plantsPlotCaption(), m_body));
    // A separate container lets showChoices() clear and refill this part while the date, the count
    // and the error below keep their widgets and their text.
    m_choices = new QWidget(m_body);
    m_choicesLayout = new QVBoxLayout(m_choices);
    m_choicesLayout->setContentsMargins(0, 0, 0, 0);
    m_choicesLayout->setSpacing(spacing::s);
    body->addWidget(m_choices);
    m_folkNotes = new FolkAntagonismNotes(m_body);
    body->addWidget(m_folkNotes);
    m_dateRow = new PlantedDateRow(QStringLiteral("transplantDateButton"), m_date, m_body);
    connect(m_dateRow, &PlantedDateRow::picked, this, &MarkPlantedSheet::setDate);
    body->addWidget(m_dateRow);
    body->addWidget(plotCaption(t.plantsHowManyPlantedCaption(), m_body));
    auto* quantity = new OutlinedField(QString(), m_body);
    m_quantity = quantity->edit();
    m_quantity->setObjectName(QStringLiteral("plantedCount"));
    m_quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    body->addWidget(quantity);
    // Also fires when showCount() fills the field itself, which is how the line below it gets
    // updated in that case.
    connect(m_quantity, &QLineEdit::textChanged, this, [this] { showCount(); });
    m_sown = typeLabel({}, TypeRole::bodySmall, s.outline, m_body);
    m_sown->setObjectName(QStringLiteral("sownLine"));
    body->addWidget(m_sown);
    m_error = typeLabel({}, TypeRole::bodySmall, s.error, m_body);
    m_error->setObjectName(QStringLiteral("markPlantedError"));
    m_error->hide();
    body->addWidget(m_error);
    m_saveButton = filledButton(t.plantsSave(), m_body);
    m_saveButton->setObjectName(QStringLiteral("markPlantedSave"));
    connect(m_saveButton, &QPushButton::clicked, this, [this] { save(); });
    body->addWidget(m_saveButton);
    column->addWidget(m_body);
    column->addStretch(1);
    // setDate() uses m_dateRow without a check, so it must not run before the row has been created
    // above.
    setDate(m_date);

    // Read once, then again only when what it reads changes: not on every choice or keystroke.
    const auto& active = m_container.read(activePropertyIdProvider);
    // No value, whether the property id is still loading, failed or isn't set, becomes nullopt and
    // is passed on as no place.
    const std::optional<QString> place = active.hasValue() ? active.value() : std::nullopt;
    m_stream = m_container.read(faceProvider<PlotsApi>())->watchMarkPlanted(plantingId, place);
    // The stream's callbacks capture this guarded pointer instead of `this`, so an event that
    // arrives after the sheet is gone does nothing.
    QPointer<MarkPlantedSheet> self(this);
    m_stream->listen(
        [self](const std::optional<MarkPlantedContext>& context) {
            if (!self)
                return;
            ++self->m_reads;
            self->m_context = context;
            // The crop may differ in the new context. Forgetting which plot the notes were read
            // for makes showChoices() ask again when a plot is still chosen.
            self->m_notesFor.clear();
            self->showContext();
        },
        [self](std::exception_ptr error) {
            // Only a failure before the first context replaces the form with a message. Later ones
            // leave the last good context in place, along with what the user has entered.
            if (self && !self->m_context)
                self->showMessage(readFailedText(error));
        });
}

void MarkPlantedSheet::showMessage(const QString& text) {
    m_message->setText(text);
    m_message->show();
    m_body->hide();
}

void MarkPlantedSheet::showContext() {
    const auto& t = AppLocalizations::ofOrTemplate();
    // An empty context means the planting itself is gone. This can also happen while the sheet is
    // open, and the form is then hidden again.
    if (!m_context) {
        m_label->clear();
        showMessage(t.plantsPlantingNoLongerRecords());
        return;
    }
    m_message->hide();
    m_label->setText(m_context->label);
    // A plot that went away (or out of the place) is no longer a choice.
    if (m_plotId && std::none_of(m_context->plots.begin(), m_context->plots.end(),
                                 [&](const Zone& z) { return z.id == *m_plotId; }))
        m_plotId.reset();
    m_body->show();
    // Has to follow the check of m_plotId above, because the chips and the notes are built from
    // it.
    showChoices();
    showCount();
}

void MarkPlantedSheet::showChoices() {
    const auto& t = AppLocalizations::ofOrTemplate();
    // Everything in this layout is made anew on each call, so nothing may live only in its
    // widgets: the chosen plot and m_inSoil are members for that reason.
    clearLayout(m_choicesLayout);
    if (!m_context)
        return;
    auto* chips = new ChoiceChips(m_choices);
    chips->setObjectName(QStringLiteral("plotChips"));
    for (const Zone& plot : m_context->plots)
        chips->add(plot.name, !m_notTied && m_plotId == plot.id, QStringLiteral("plotChip_") + plot.id,
                   [this, id = plot.id] { choosePlot(id); });
    chips->add(t.plantsNotTiedSpecificPlot(), m_notTied, QStringLiteral("notTiedChip"),
               [this] { chooseNotTied(); });
    m_choicesLayout->addWidget(chips);

    const QStringList notesFor = m_plotId ? QStringList{*m_plotId} : QStringList{};
    // Asks for notes only when the plot differs from the one last asked about; a rebuild for
    // another reason, such as setInSoil(), reuses m_notes. The old notes are dropped at once so
    // they don't stand under the new plot.
    if (notesFor != m_notesFor) {
        m_notesFor = notesFor;
        m_notes.clear();
        whenAnswered(
            this,
            m_container.read(faceProvider<PlotsApi>())
                ->folkNotes(notesFor, m_context->crop.rotationFamily, m_context->crop.name),
            [this, notesFor](const QStringList& notes) {
                // Answers can arrive after the choice has moved on. If the user picks plot A and
                // then B, A's answer still carries A, no longer matches m_notesFor and is ignored.
                if (notesFor != m_notesFor)
                    return;
                m_notes = notes;
                m_folkNotes->setNotes(m_notes);
            },
            // A caution that could not be read is left out; the placement itself is unaffected.
            [](const Failure&) {});
    }
    m_folkNotes->setNotes(m_notes);

    // The growing medium is asked only for a soilless planting that isn't tied to a plot; in other
    // cases m_inSoil keeps its value and no radio button is shown.
    if (m_notTied && m_context->soilless) {
        const auto& s = activeColorScheme();
        m_choicesLayout->addWidget(plotCaption(t.plantsPlantedInCaption(), m_choices));
        auto* group = new QButtonGroup(m_choices);
        const auto radio = [&](const QString& text, bool inSoil, const char* name) {
            auto* r = new QRadioButton(text, m_choices);
            r->setObjectName(QString::fromLatin1(name));
            // Set before toggled is connected, so building the buttons doesn't write to m_inSoil.
            r->setChecked(m_inSoil == inSoil);
            setLabelColor(r, s.onSurface);
            group->addButton(r);
            // Switching radios toggles two buttons, one off and one on. Only the one going on
            // stores its value; the choices aren't rebuilt, as the buttons already show the new
            // state.
            connect(r, &QRadioButton::toggled, this, [this, inSoil](bool on) {
                if (on)
                    m_inSoil = inSoil;
            });
            m_choicesLayout->addWidget(r);
        };
        radio(t.plantsSoilOutdoors(), true, "inSoilRadio");
        radio(t.plantsStillSoillessUnderCover(), false, "stillSoillessRadio");
    }
}

void MarkPlantedSheet::choosePlot(const QString& plotId) {
    // A plot and "not tied" exclude each other: this method and chooseNotTied() each set one and
    // clear the other, and save() relies on at least one being set.
    m_plotId = plotId;
    m_notTied = false;
    showChoices();
}

void MarkPlantedSheet::chooseNotTied() {
    m_notTied = true;
    m_plotId.reset();
    showChoices();
}

void MarkPlantedSheet::setInSoil(bool inSoil) {
    m_inSoil = inSoil;
    // Unlike a click on a radio button, a change from code has to rebuild the choices for the
    // buttons to show it.
    showChoices();
}

void MarkPlantedSheet::setDate(const QDate& date) {
    m_date = date;
    m_dateRow->setDate(m_date);
}

void MarkPlantedSheet::showCount() {
    if (!m_context)
        return;
    // For 12 sown and 5 already planted, an empty field is filled with 7. With no sown quantity,
    // or nothing left over, it stays as it is.
    const auto sown = m_context->sownQuantity;
    // The remainder fills an empty field, so it cannot be left empty while plants wait.
    if (sown && m_quantity->text().isEmpty() && *sown - m_context->plantedQuantity > 0) {
        m_quantity->setText(QString::number(*sown - m_context->plantedQuantity));
        // setText() has emitted textChanged and so already run this method again with a filled
        // field; that inner call updated the line.
        return;
    }
    m_sown->setVisible(sown.has_value());
    m_sown->setText(sownLine());
}

QString MarkPlantedSheet::sownLine() const {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!m_context || !m_context->sownQuantity)
        return {};
    const std::int64_t sown = *m_context->sownQuantity;
    const auto typed = typedWholeNumber(m_quantity);
    // With a count typed, the line shows what would be left after this save: 12 sown, 5 planted
    // before and 3 typed leave 4.
    const std::int64_t remaining = typed ? sown - m_context->plantedQuantity - *typed : sown;
    return t.plantsSownRemainingLine(QString::number(sown), QString::number(remaining));
}

QString MarkPlantedSheet::error() const {
    // isHidden() tells whether the label itself was hidden; isVisible() would also be false while
    // the sheet isn't on screen.
    return m_error->isHidden() ? QString() : m_error->text();
}

void MarkPlantedSheet::save() {
    const auto& t = AppLocalizations::ofOrTemplate();
    if (!m_context)
        return;
    const auto fail = [this](const QString& text) {
        m_error->setText(text);
        m_error->show();
    };
    // Missing input is reported before the check for a running save, so these messages appear even
    // then and nothing is started.
    if (!m_plotId && !m_notTied)
        return fail(t.plantsPickPlotMarkNot());
    // An empty field counts as 0 and fails the test below, so unlike an optional quantity this
    // count must be at least 1.
    const std::int64_t count = typedWholeNumber(m_quantity).value_or(0);
    if (count < 1)
        return fail(t.plantsEnterHowManyPlanted());
    if (m_saving)
        return;
    // Copied before the rotation question, so changes made in the form while it is open don't
    // alter what is written.
    const MarkPlanted planted{.plotId = m_plotId,
                              .notTied = m_notTied,
                              .date = dateOnly(m_date),
                              .count = count,
                              .inSoil = m_inSoil};
    // Disabled before the question rather than only for the write, so a second click can't start
    // another one. Each way out from here has to undo it.
    setSaving(true);
    if (!m_plotId)
        return writePlanted(planted);
    // Rotation concerns the chosen plot, so a planting without one has gone straight to the write.
    // Declining writes nothing and gives the button back with the form unchanged.
    confirmRotationAssignment(this, *m_container.read(faceProvider<PlotsApi>()),
                              m_context->crop.rotationFamily, {*m_plotId}, [this, planted](bool assign) {
                                  if (!assign)
                                      return setSaving(false);
                                  writePlanted(planted);
                              });
}

void MarkPlantedSheet::setSaving(bool saving) {
    m_saving = saving;
    m_saveButton->setEnabled(!saving);
}

void MarkPlantedSheet::writePlanted(const MarkPlanted& planted) {
    whenAnswered(
        this, m_container.read(faceProvider<PlotsApi>())->markPlanted(m_plantingId, planted),
        [this] {
            setSaving(false);
            Q_EMIT saved(true);
        },
        [this](const Failure& failure) {
            // The sheet stays open with the input kept and the button enabled, so the user can try
            // again after reading the reason.
            setSaving(false);
            m_error->setText(writeFailedText(failure));
            m_error->show();
        });
}

bool showMarkPlantedSheet(QWidget* context, ProviderContainer& container, const QString& plantingId) {
    auto* sheet = new MarkPlantedSheet(container, plantingId);
    // Closing the sheet without saving gives no answer and returns false; a null context opens it
    // with no parent window.
    return askInSheet(context ? context->window() : nullptr, sheet, &MarkPlantedSheet::saved).value_or(false);
}

} // namespace vd
