/*
 * Asks the user to confirm a pairing link and turns the answer into a PairAction. The constructor
 * builds the texts and, when sending is possible, a code field whose edits run showCodeState() to
 * switch the two send buttons. A click goes through choose(), which checks the code once more,
 * stores the action and closes the dialog as accepted or rejected. After that action() gives the
 * choice.
 */
#include "features/links/pair_confirmation_dialog.h"
#include "l10n/app_localizations.h"

#include "shared/dialog_layout.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vd {

PairConfirmationDialog::PairConfirmationDialog(const ParsedPair& pair, bool canSend, QWidget* parent)
    : InWindowDialog(parent)
    , m_pair(pair) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("pairConfirmationDialog"));
    // Fixed texts: these read the same in every interface language.
    setLayoutDirection(Qt::LeftToRight);
    auto* layout = messageDialogLayout(this, AppLocalizations::ofOrTemplate().linkPairTitle());

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing::m);
    column->addWidget(
        dialogText(AppLocalizations::ofOrTemplate().linkPairBody(), body, QStringLiteral("pairBody")));
    auto* note =
        dialogText(AppLocalizations::ofOrTemplate().linkPairSyncNote(), body, QStringLiteral("pairSyncNote"));
    note->setFont(typeFont(TypeRole::bodySmall));
    column->addWidget(note);
    column->addWidget(dialogText(t.linkPairTarget(pairTargetText(pair)), body, QStringLiteral("pairTarget")));
    if (canSend) {
        column->addWidget(dialogText(AppLocalizations::ofOrTemplate().linkPairCodePrompt(), body,
                                     QStringLiteral("pairCodePrompt")));
        m_code = new QLineEdit(body);
        m_code->setObjectName(QStringLiteral("pairCodeInput"));
        m_code->setMaxLength(12);
        m_code->setPlaceholderText(t.linkCode());
        column->addWidget(m_code);
    } else {
        auto* unavailable = dialogText(AppLocalizations::ofOrTemplate().linkPairSendingUnavailable(), body,
                                       QStringLiteral("pairUnavailable"));
        setLabelColor(unavailable, activeColorScheme().onSurfaceVariant);
        column->addWidget(unavailable);
    }
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(body);
    // The minimum height follows the content up to 360 px: a hint of 280 gives 280, a hint of 500
    // gives 360 and the rest scrolls.
    scroll->setMinimumHeight(std::min(body->sizeHint().height(), 360));
    layout->addWidget(scroll, 1);

    auto* cancel = dialogButton(t.linkCancel(), "text", "pairCancel", this);
    cancel->setDefault(true);
    cancel->setAutoDefault(true);
    connect(cancel, &QPushButton::clicked, this, [this] { choose(PairAction::cancel); });
    if (canSend) {
        m_keys = dialogButton(t.linkJustApiKeys(), "text", "pairKeys", this);
        m_backup = dialogButton(t.linkSendCopy(), "filled", "pairBackup", this);
        // Without autoDefault a focused send button does not take over as the default button, a
        // role that stays with Cancel.
        for (auto* b : {m_keys, m_backup})
            b->setAutoDefault(false);
        connect(m_keys, &QPushButton::clicked, this, [this] { choose(PairAction::keys); });
        connect(m_backup, &QPushButton::clicked, this, [this] { choose(PairAction::backup); });
        connect(m_code, &QLineEdit::textChanged, this, &PairConfirmationDialog::showCodeState);
        layout->addLayout(dialogButtonRow({cancel, m_keys, m_backup}));
        // textChanged has not fired for the initial text, so the buttons get their first state
        // here, once both exist.
        showCodeState();
    } else {
        layout->addLayout(dialogButtonRow({cancel}));
    }
    // The shared dialog texts open a right-to-left paragraph in an Arabic interface; these
    // English ones read left to right.
    for (auto* label : findChildren<QLabel*>()) {
        if (label->text().startsWith(QChar(0x200F)))
            label->setText(label->text().mid(1));
    }
    cancel->setFocus();
}

bool PairConfirmationDialog::codeMatches() const {
    // Without a code field (canSend false) nothing matches. Outer spaces and case are ignored: "
    // ab12 " matches "AB12".
    return m_code && m_code->text().trimmed().compare(m_pair.code, Qt::CaseInsensitive) == 0;
}

void PairConfirmationDialog::showCodeState() {
    const bool ok = codeMatches();
    // Needs both send buttons, so it may run only when canSend was true.
    m_keys->setEnabled(ok);
    m_backup->setEnabled(ok);
}

void PairConfirmationDialog::choose(PairAction action) {
    if (action != PairAction::cancel && !codeMatches())
        return;
    // Stored before the dialog closes, so code that runs on accept() or reject() already reads the
    // right action.
    m_action = action;
    if (action == PairAction::cancel)
        reject();
    else
        accept();
}

} // namespace vd
