/*
 * Asks how a plant disease ended and offers one radio button per resolution method plus a free
 * notes field. One table drives both the dialog and the chip text, so a method's title, hint and
 * chip label stay together. The dialog stores nothing itself: the caller reads method() and
 * notes() after it was accepted.
 */
#include "features/plants/care/resolve_disease_dialog.h"

#include "features/plants/care/care_style.h"
#include "l10n/app_localizations.h"
#include "shared/dialog_layout.h"
#include "shared/outlined_field.h"
#include "shared/theme.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>

namespace vd {

namespace {

// The texts are kept as pointers to catalogue methods, not as strings, so they are looked up in
// the current language when they are shown.
struct ResolveMethodTexts {
    DiseaseResolutionMethod method;
    // messages of the catalogue; no subtitle for "Other"
    QString (AppLocalizations::*title)() const;
    QString (AppLocalizations::*subtitle)() const;
    QString (AppLocalizations::*chip)() const;
};

// The order here is the order of the radio buttons. The array size must match the number of rows:
// a missing row would be filled with null pointers, and calling a null title is undefined.
constexpr std::array<ResolveMethodTexts, 6> kResolveMethods{{
    {DiseaseResolutionMethod::selfHealed, &AppLocalizations::plantsCareResolveSelfHealed,
     &AppLocalizations::plantsCareResolveSelfHealedHint, &AppLocalizations::plantsCareResolveSelfHealedChip},
    {DiseaseResolutionMethod::culturalControls, &AppLocalizations::plantsCareResolveCulturalControls,
     &AppLocalizations::plantsCareResolveCulturalControlsHint,
     &AppLocalizations::plantsCareResolveCulturalControlsChip},
    {DiseaseResolutionMethod::organicTreatment, &AppLocalizations::plantsCareResolveOrganicTreatment,
     &AppLocalizations::plantsCareResolveOrganicTreatmentHint,
     &AppLocalizations::plantsCareResolveOrganicTreatmentChip},
    {DiseaseResolutionMethod::conventionalTreatment,
     &AppLocalizations::plantsCareResolveConventionalTreatment,
     &AppLocalizations::plantsCareResolveConventionalTreatmentHint,
     &AppLocalizations::plantsCareResolveConventionalTreatmentChip},
    {DiseaseResolutionMethod::pulledPlant, &AppLocalizations::plantsCareResolvePulledPlant,
     &AppLocalizations::plantsCareResolvePulledPlantHint,
     &AppLocalizations::plantsCareResolvePulledPlantChip},
    {DiseaseResolutionMethod::other, &AppLocalizations::plantsCareResolveOther, nullptr,
     &AppLocalizations::plantsCareResolveOtherChip},
}};

} // namespace

// Searches the table for the method; one without a row gets the general "other" text instead of an
// empty chip.
QString ResolveDiseaseDialog::chipLabel(DiseaseResolutionMethod method) {
    const auto& t = AppLocalizations::ofOrTemplate();
    for (const auto& m : kResolveMethods)
        if (m.method == method)
            return (AppLocalizations::ofOrTemplate().*m.chip)();
    return t.plantsUseOther();
}

ResolveDiseaseDialog::ResolveDiseaseDialog(DiseaseResolutionMethod preselected, QWidget* parent)
    : InWindowDialog(parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("resolveDiseaseDialog"));
    const auto& s = activeColorScheme();
    auto* column = messageDialogLayout(this, t.plantsCareHowWasResolved());
    column->addWidget(dialogText(t.plantsCareLoggingWhatWorkedBuilds(), this));
    m_methods = new QButtonGroup(this);
    for (const auto& m : kResolveMethods) {
        auto* radio = new QRadioButton((AppLocalizations::ofOrTemplate().*m.title)(), this);
        radio->setObjectName(QStringLiteral("method:") + enumName(m.method));
        // At most one row matches, and the button group is exclusive, so a later click moves the
        // tick.
        radio->setChecked(m.method == preselected);
        // The enum value serves as the button's id, which method() casts back. It must not be
        // negative, since QButtonGroup takes -1 as a request to pick an id itself.
        m_methods->addButton(radio, static_cast<int>(m.method));
        column->addWidget(radio);
        // "Other" has a null subtitle, and calling through a null member pointer is undefined, so
        // the check must stay.
        if (m.subtitle) {
            auto* sub = careText((AppLocalizations::ofOrTemplate().*m.subtitle)(), TypeRole::bodySmall, this,
                                 s.outline);
            sub->setContentsMargins(26, 0, 0, 0);
            column->addWidget(sub);
        }
    }
    auto* notes = new OutlinedField(t.plantsCareWhatWorkedOptional(), this);
    notes->setHint(t.plantsCareEGWeeklyCopper());
    m_notes = notes->edit();
    m_notes->setObjectName(QStringLiteral("resolutionNotes"));
    column->addWidget(notes);
    auto* cancel = dialogButton(t.plantsCancel(), "text", "resolveCancel", this);
    auto* confirm = dialogButton(t.plantsCareMarkResolved(), "filled", "resolveConfirm", this);
    column->addLayout(dialogButtonRow({cancel, confirm}));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
}

// checkedId() is -1 when no button is ticked, which reads as "other".
DiseaseResolutionMethod ResolveDiseaseDialog::method() const {
    const int id = m_methods->checkedId();
    return id < 0 ? DiseaseResolutionMethod::other : static_cast<DiseaseResolutionMethod>(id);
}

// The text comes back as typed, neither trimmed nor checked; it is empty when the user wrote
// nothing.
QString ResolveDiseaseDialog::notes() const {
    return m_notes->text();
}

} // namespace vd
