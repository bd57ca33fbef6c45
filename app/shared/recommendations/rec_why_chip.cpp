/*
 * Shows one recommendation signal as a small chip and, on a click, opens a modal dialog that tells
 * where the signal comes from. The chip owns its signal and passes it to the static
 * showProvenance, which can also be called without a chip. That method branches on the provenance
 * variant: a sourced signal shows source and field, a heuristic one an estimate note and its
 * explanation.
 */
#include "shared/recommendations/rec_why_chip.h"
#include "l10n/app_localizations.h"

#include "data/external_url.h"
#include "data/services/recommendation/public/rec_texts.h"
#include "shared/buttons.h"
#include "shared/dialog_layout.h"
#include "shared/in_window_dialog.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include "shared/launch_url.h"
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

RecWhyChip::RecWhyChip(RecSignal signal, QWidget* parent)
    : QToolButton(parent)
    , m_signal(std::move(signal)) {
    setObjectName(QStringLiteral("recWhyChip"));
    // Qt takes a single & in button text as a shortcut mark and hides it, so it is doubled: "Sun &
    // soil" is set as "Sun && soil" and shows as "Sun & soil".
    setText(RecTexts::chip(AppLocalizations::ofOrTemplate(), m_signal).replace(u'&', QStringLiteral("&&")));
    setFont(typeFont(TypeRole::labelSmall));
    setCursor(Qt::PointingHandCursor);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setProperty("role", QStringLiteral("chip"));
    connect(this, &QToolButton::clicked, this, [this] { showProvenance(this, m_signal); });
}

void RecWhyChip::showProvenance(QWidget* parent, const RecSignal& signal) {
    const auto& t = AppLocalizations::ofOrTemplate();
    InWindowDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("recProvenanceDialog"));
    auto* layout = messageDialogLayout(&dialog, RecTexts::text(t, signal.label));
    const ColorScheme& s = activeColorScheme();
    QPushButton* viewSource = nullptr;
    std::optional<QUrl> url;
    if (const auto* sourced = std::get_if<RecSourced>(&signal.provenance)) {
        layout->addWidget(dialogText(t.recWhyPerSource(RecTexts::text(t, sourced->source)), &dialog,
                                     QStringLiteral("recSource")));
        auto* field = dialogText(t.recWhyBasedField(sourced->field), &dialog, QStringLiteral("recField"));
        field->setFont(typeFont(TypeRole::bodySmall));
        setLabelColor(field, s.onSurfaceVariant);
        layout->addWidget(field);
        // A missing link and one that openable() turns down both leave url empty, and then no
        // button is made.
        if (sourced->url)
            url = ExternalUrl::openable(*sourced->url);
        if (url) {
            viewSource = kitButton(ButtonRole::text, t.recWhyViewSource(), &dialog,
                                   QStringLiteral("open_in_new"), QStringLiteral("recViewSource"));
            auto* row = new QHBoxLayout;
            row->addWidget(viewSource);
            row->addStretch(1);
            layout->addLayout(row);
        }
    } else {
        // std::get throws on a mismatch, so a third kind of provenance would need its own branch
        // above.
        const auto& heuristic = std::get<RecHeuristic>(signal.provenance);
        auto* estimate = dialogText(t.recWhyEstimate(), &dialog, QStringLiteral("recEstimate"));
        QFont italic = estimate->font();
        italic.setItalic(true);
        estimate->setFont(italic);
        layout->addWidget(estimate);
        layout->addWidget(
            dialogText(RecTexts::text(t, heuristic.explanation), &dialog, QStringLiteral("recExplanation")));
    }
    auto* close = dialogButton(t.recWhyClose(), "text", "recProvenanceClose", &dialog);
    layout->addLayout(dialogButtonRow({close}));
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    // viewSource is set only where url holds a value, so *url is valid in the lambda, which keeps
    // its own copy.
    if (viewSource)
        QObject::connect(viewSource, &QPushButton::clicked, &dialog, [url] { launchUrl(*url); });
    dialog.exec();
}

} // namespace vd
