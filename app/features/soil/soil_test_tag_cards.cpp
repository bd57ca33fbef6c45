#include "features/soil/soil_test_tag_cards.h"
#include "l10n/app_localizations.h"

#include "data/helpers/crash_log.h"
#include "data/helpers/friendly_error.h"
#include "data/services/soil/public/soil_api.h"
#include "shared/answered.h"
#include "shared/dialog_layout.h"
#include "shared/icons.h"
#include "shared/in_window_dialog.h"
#include "shared/plain_text_label.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace vd {

namespace {

void styleCard(QFrame* card, const char* name) {
    card->setObjectName(QString::fromLatin1(name));
    setSurfaceRole(card, SurfaceRole::container);
}

QLabel* captionLabel(const QString& text, QWidget* parent) {
    QLabel* label = plainTextLabel(text, TypeRole::labelMedium, activeColorScheme().primary, parent);
    QFont f = label->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    label->setFont(f);
    return label;
}

QWidget* chip(const QString& text, QWidget* parent, std::function<void()> onClose) {
    const auto& t = AppLocalizations::ofOrTemplate();
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("soilTagChip"));
    setOutlineRole(frame, OutlineRole::variant, radius::small);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(spacing::m, spacing::xs, spacing::xs, spacing::xs);
    row->setSpacing(spacing::xs);
    row->addWidget(plainTextLabel(text, TypeRole::labelLarge, {}, frame, QStringLiteral("soilTagChipLabel")));
    auto* close = new QToolButton(frame);
    close->setObjectName(QStringLiteral("soilTagChipClose"));
    close->setIcon(Icons::icon(QStringLiteral("close"), 16));
    close->setAutoRaise(true);
    close->setToolTip(t.soilRemove());
    QObject::connect(close, &QToolButton::clicked, frame, std::move(onClose));
    row->addWidget(close);
    return frame;
}

void clearTagLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
}

QLabel* errorLabel(QWidget* parent) {
    QLabel* label = plainTextLabel(QString(), TypeRole::bodySmall, activeColorScheme().error, parent,
                                   QStringLiteral("soilTagError"));
    label->hide();
    return label;
}

// The log keeps the English `what`; the label shows the message that says it with the reason.
using FailureText = QString (AppLocalizations::*)(const QString& reason) const;

void showTagFailure(QLabel* label, const char* what, FailureText text, const Failure& failure) {
    CrashLog::instance().log(QString::fromLatin1(what), failure.errorText);
    label->setText((AppLocalizations::ofOrTemplate().*text)(friendlyError(failure)));
    label->show();
}

// Writes a tag change in the background; then the card reads its tags again, or says what failed.
template <class Card>
void writeTagChange(Card* card, QLabel* error, QFuture<Result<void>> write, const char* what,
                    FailureText text) {
    whenAnswered(
        card, std::move(write),
        [card, error]() {
            error->hide();
            card->reload();
        },
        [error, what, text](const Failure& failure) { showTagFailure(error, what, text, failure); });
}

} // namespace

SoilTestPlotTagsCard::SoilTestPlotTagsCard(SoilTest test, std::shared_ptr<SoilApi> soil, QWidget* parent)
    : QFrame(parent)
    , m_test(std::move(test))
    , m_soil(std::move(soil)) {
    const auto& t = AppLocalizations::ofOrTemplate();
    styleCard(this, "soilTestPlotTagsCard");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(spacing::l, spacing::m, spacing::l, spacing::m);
    column->setSpacing(spacing::s);
    column->addWidget(captionLabel(t.soilPlotsTestApplies(), this));
    m_text = plainTextLabel(QString(), TypeRole::bodyMedium, activeColorScheme().onSurfaceVariant, this,
                            QStringLiteral("soilPlotTagsText"));
    column->addWidget(m_text);
    m_chips = new QVBoxLayout;
    m_chips->setSpacing(spacing::xs);
    column->addLayout(m_chips);
    m_error = errorLabel(this);
    column->addWidget(m_error);
    m_edit = dialogButton(t.soilEditPlots(), "outlined", "editPlotsButton", this);
    m_edit->setIcon(Icons::icon(QStringLiteral("add"), 18));
    connect(m_edit, &QPushButton::clicked, this, &SoilTestPlotTagsCard::editPlots);
    column->addWidget(m_edit, 0, Qt::AlignLeading);
    reload();
}

void SoilTestPlotTagsCard::reload() {
    whenAnswered(
        this, m_soil->plotTags(m_test.propertyId, m_test.id),
        [this](SoilPlotTags read) {
            m_plots = std::move(read.plots);
            m_tagged = std::move(read.tagged);
            showTags();
        },
        [this](const Failure& failure) {
            showTagFailure(m_error, "Could not read the plots", &AppLocalizations::soilCouldNotReadPlots,
                           failure);
        });
}

void SoilTestPlotTagsCard::showTags() {
    const auto& t = AppLocalizations::ofOrTemplate();
    clearTagLayout(m_chips);
    int shown = 0;
    for (const auto& plot : m_plots)
        if (m_tagged.contains(plot.id)) {
            const QString id = plot.id;
            m_chips->addWidget(chip(plot.name, this, [this, id] { untag(id); }), 0, Qt::AlignLeading);
            ++shown;
        }
    if (m_plots.empty())
        m_text->setText(t.soilNoPlotsYetOnce());
    else if (shown == 0)
        m_text->setText(t.soilNotTaggedAnyPlots());
    m_text->setVisible(m_plots.empty() || shown == 0);
    m_edit->setVisible(!m_plots.empty());
}

void SoilTestPlotTagsCard::untag(const QString& plotId) {
    writeTagChange(this, m_error, m_soil->untagPlot(m_test.id, plotId), "The plot tag was not removed",
                   &AppLocalizations::soilPlotTagNotRemoved);
}

void SoilTestPlotTagsCard::editPlots() {
    const auto& t = AppLocalizations::ofOrTemplate();
    std::vector<SoilTagPickerDialog::Item> items;
    for (const auto& p : m_plots)
        items.push_back({p.id, p.name});
    auto* dialog =
        new SoilTagPickerDialog(t.soilPlotsTestAppliesTitle(), std::move(items), m_tagged, false, this);
    dialog->setObjectName(QStringLiteral("plotTagPicker"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        writeTagChange(this, m_error, m_soil->setPlotTags(m_test.id, dialog->selected()),
                       "The plot tags were not saved", &AppLocalizations::soilPlotTagsNotSaved);
    });
    dialog->open();
}

SoilTestPlantTagsCard::SoilTestPlantTagsCard(SoilTest test, std::shared_ptr<SoilApi> soil, QWidget* parent)
    : QFrame(parent)
    , m_test(std::move(test))
    , m_soil(std::move(soil)) {
    const auto& t = AppLocalizations::ofOrTemplate();
    styleCard(this, "soilTestPlantTagsCard");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(spacing::l, spacing::m, spacing::l, spacing::m);
    column->setSpacing(spacing::s);
    column->addWidget(captionLabel(t.soilPlantsTestApplies(), this));
    m_text = plainTextLabel(t.soilNotTaggedAnyPlants(), TypeRole::bodyMedium,
                            activeColorScheme().onSurfaceVariant, this, QStringLiteral("soilPlantTagsText"));
    column->addWidget(m_text);
    m_chips = new QVBoxLayout;
    m_chips->setSpacing(spacing::xs);
    column->addLayout(m_chips);
    m_error = errorLabel(this);
    column->addWidget(m_error);
    auto* add = dialogButton(t.soilAddPlants(), "outlined", "addPlantsButton", this);
    add->setIcon(Icons::icon(QStringLiteral("add"), 18));
    connect(add, &QPushButton::clicked, this, &SoilTestPlantTagsCard::pickPlants);
    column->addWidget(add, 0, Qt::AlignLeading);
    reload();
}

void SoilTestPlantTagsCard::reload() {
    whenAnswered(
        this, m_soil->taggedPlantings(m_test.id),
        [this](std::vector<SoilTestTaggedPlanting> tagged) {
            m_tagged = std::move(tagged);
            clearTagLayout(m_chips);
            for (const auto& p : m_tagged) {
                const QString id = p.id;
                m_chips->addWidget(chip(p.label, this, [this, id] { untag(id); }), 0, Qt::AlignLeading);
            }
            m_text->setVisible(m_tagged.empty());
        },
        [this](const Failure& failure) {
            showTagFailure(m_error, "Could not read the tagged plants",
                           &AppLocalizations::soilCouldNotReadTaggedPlants, failure);
        });
}

void SoilTestPlantTagsCard::untag(const QString& plantingId) {
    writeTagChange(this, m_error, m_soil->untagPlanting(m_test.id, plantingId),
                   "The plant tag was not removed", &AppLocalizations::soilPlantTagNotRemoved);
}

void SoilTestPlantTagsCard::pickPlants() {
    whenAnswered(
        this, m_soil->offeredPlantings(m_test.propertyId),
        [this](const std::vector<SoilTestTaggedPlanting>& offered) { openPicker(offered); },
        [this](const Failure& failure) {
            showTagFailure(m_error, "Could not read the plants", &AppLocalizations::soilCouldNotReadPlants,
                           failure);
        });
}

void SoilTestPlantTagsCard::openPicker(const std::vector<SoilTestTaggedPlanting>& offered) {
    const auto& t = AppLocalizations::ofOrTemplate();
    std::vector<SoilTagPickerDialog::Item> items;
    for (const auto& p : offered)
        items.push_back({p.id, p.label});
    // Tags on plantings that are not offered (archived ones) stay ticked and survive the save.
    QSet<QString> selected;
    for (const auto& p : m_tagged)
        selected.insert(p.id);
    auto* dialog = new SoilTagPickerDialog(t.soilTagPlants(), std::move(items), selected, true, this);
    dialog->setObjectName(QStringLiteral("plantTagPicker"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        writeTagChange(this, m_error, m_soil->setPlantingTags(m_test.id, dialog->selected()),
                       "The plant tags were not saved", &AppLocalizations::soilPlantTagsNotSaved);
    });
    dialog->open();
}

SoilTagPickerDialog::SoilTagPickerDialog(const QString& title, std::vector<Item> items,
                                         QSet<QString> selected, bool searchable, QWidget* parent)
    : InWindowDialog(parent)
    , m_items(std::move(items))
    , m_selected(std::move(selected)) {
    const auto& t = AppLocalizations::ofOrTemplate();
    QVBoxLayout* layout = messageDialogLayout(this, title);
    if (searchable) {
        m_search = new QLineEdit(this);
        m_search->setObjectName(QStringLiteral("tagSearch"));
        m_search->setPlaceholderText(t.soilSearch());
        m_search->addAction(Icons::icon(QStringLiteral("search"), 18), QLineEdit::LeadingPosition);
        m_search->setClearButtonEnabled(true);
        connect(m_search, &QLineEdit::textChanged, this, &SoilTagPickerDialog::filter);
        layout->addWidget(m_search);
    }
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumHeight(220);
    auto* list = new QWidget(scroll);
    m_rows = new QVBoxLayout(list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    for (const auto& item : m_items) {
        auto* box = new QCheckBox(item.label, list);
        box->setObjectName(QStringLiteral("tag:") + item.id);
        box->setChecked(m_selected.contains(item.id));
        const QString id = item.id;
        connect(box, &QCheckBox::toggled, this, [this, id](bool on) {
            if (on)
                m_selected.insert(id);
            else
                m_selected.remove(id);
        });
        m_rows->addWidget(box);
    }
    m_rows->addStretch(1);
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);
    auto* cancel = dialogButton(t.soilCancel(), "text", "tagCancel", this);
    auto* save = dialogButton(t.soilSave(), "filled", "tagSave", this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    layout->addLayout(dialogButtonRow({cancel, save}));
}

void SoilTagPickerDialog::filter(const QString& text) {
    const QString needle = text.trimmed();
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i)
        if (QWidget* row = m_rows->itemAt(i)->widget())
            row->setVisible(needle.isEmpty() ||
                            m_items[static_cast<std::size_t>(i)].label.contains(needle, Qt::CaseInsensitive));
}

} // namespace vd
