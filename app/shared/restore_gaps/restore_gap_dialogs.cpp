#include "shared/restore_gaps/restore_gap_dialogs.h"

#include "l10n/app_localizations.h"
#include "shared/dialog_layout.h"
#include "shared/restore_gaps/restore_gap_texts.h"
#include "shared/ui_metrics.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vd {

VersionMismatchDialog::VersionMismatchDialog(QWidget* parent, int schemaVersion)
    : InWindowDialog(parent) {
    setObjectName(QStringLiteral("versionMismatchDialog"));
    const auto& texts = AppLocalizations::ofOrTemplate();
    auto* layout = messageDialogLayout(this, texts.restoreVersionTitle());
    layout->addWidget(dialogText(versionMismatchText(texts, schemaVersion), this));
    m_cancel = dialogButton(texts.restoreVersionCancel(), "text", "versionCancel", this);
    m_restore = dialogButton(texts.restoreVersionRestoreAnyway(), "filled", "versionRestoreAnyway", this);
    layout->addLayout(dialogButtonRow({m_cancel, m_restore}));
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_answer = false;
        reject();
    });
    connect(m_restore, &QPushButton::clicked, this, [this] {
        m_answer = true;
        accept();
    });
}

RestoreGapDetailsDialog::RestoreGapDetailsDialog(QWidget* parent, const std::vector<RestoreGap>& gaps)
    : InWindowDialog(parent) {
    setObjectName(QStringLiteral("restoreGapDetailsDialog"));
    const auto& texts = AppLocalizations::ofOrTemplate();
    auto* layout = messageDialogLayout(this, texts.restoreDetailsTitle());
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(scroll);
    auto* lines = new QVBoxLayout(list);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(spacing::s);
    for (const RestoreGap& gap : gaps) {
        m_lines << restoreGapDetailLine(texts, gap);
        lines->addWidget(dialogText(m_lines.back(), list, QStringLiteral("gapLine")));
    }
    lines->addStretch();
    scroll->setWidget(list);
    // Short lists take their own height; long ones scroll within a bounded dialog.
    scroll->setMinimumHeight(std::min(list->sizeHint().height(), 360));
    layout->addWidget(scroll, 1);
    auto* close = dialogButton(texts.restoreDetailsClose(), "text", "detailsClose", this);
    layout->addLayout(dialogButtonRow({close}));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

std::optional<bool> showVersionMismatchWarning(QWidget* parent, int schemaVersion) {
    VersionMismatchDialog dialog(parent, schemaVersion);
    dialog.exec();
    return dialog.answer();
}

void showRestoreGapDetails(QWidget* parent, const std::vector<RestoreGap>& gaps) {
    RestoreGapDetailsDialog dialog(parent, gaps);
    dialog.exec();
}

} // namespace vd
