#include "shared/setup/wizard_step.h"

#include "l10n/app_localizations.h"
#include "shared/dialog_layout.h"
#include "shared/plain_text_label.h"
#include "shared/scrolling_column.h"
#include "shared/snack_bar.h"
#include "shared/surface_role.h"
#include "shared/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vd {

WizardStep::WizardStep(StepActions actions, ProviderContainer& container, QWidget* parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_container(&container) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll =
        makeScrollingColumn(this, m_column, QMargins(spacing::xl, spacing::xl, spacing::xl, spacing::l),
                            spacing::m, kContentWidth);
    m_column->parentWidget()->setObjectName(QStringLiteral("stepContent"));
    outer->addWidget(m_scroll);
}

WizardStep::~WizardStep() = default;

const WizardData& WizardStep::data() const {
    return m_container->read(wizardControllerProvider);
}

WizardController& WizardStep::controller() const {
    return m_container->notifier(wizardControllerProvider);
}

void WizardStep::runNext() const {
    if (m_actions.onNext)
        m_actions.onNext();
}

void WizardStep::runBack() const {
    if (m_actions.onBack)
        m_actions.onBack();
}

void WizardStep::followData(std::function<void(const WizardData&)> show) {
    m_subscriptions.push_back(m_container->listen(
        wizardControllerProvider, [show](const WizardData& next) { show(next); }, true));
}

QLabel* WizardStep::text(const QString& text, TypeRole role, const QColor& color, QWidget* parent) {
    return plainTextLabel(text, role, color, parent);
}

QFrame* WizardStep::card(QWidget* parent, const char* objectName, SurfaceRole surface) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(objectName));
    setSurfaceRole(frame, surface);
    return frame;
}

QLabel* WizardStep::addHeadline(const QString& headline) {
    auto* label = text(headline, TypeRole::headlineSmall, {}, m_column->parentWidget());
    label->setObjectName(QStringLiteral("stepHeadline"));
    m_column->addWidget(label);
    return label;
}

QLabel* WizardStep::addMutedText(const QString& muted, TypeRole role, const char* objectName) {
    auto* label = text(muted, role, activeColorScheme().outline, m_column->parentWidget());
    if (objectName)
        label->setObjectName(QString::fromLatin1(objectName));
    m_column->addWidget(label);
    return label;
}

QLabel* WizardStep::addSectionTitle(const QString& title) {
    auto* label = text(title, TypeRole::titleMedium, {}, m_column->parentWidget());
    m_column->addSpacing(spacing::s);
    m_column->addWidget(label);
    return label;
}

QHBoxLayout* WizardStep::addButtonRow(bool withSkip) {
    QWidget* parent = m_column->parentWidget();
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing::s);
    auto* back = dialogButton(AppLocalizations::ofOrTemplate().wizardBack(), "text", "backButton", parent);
    connect(back, &QPushButton::clicked, this, [this] { runBack(); });
    row->addWidget(back);
    row->addStretch();
    if (withSkip) {
        auto* skip =
            dialogButton(AppLocalizations::ofOrTemplate().wizardSkip(), "text", "skipButton", parent);
        connect(skip, &QPushButton::clicked, this, [this] {
            showSkippedMessage();
            runNext();
        });
        row->addWidget(skip);
    }
    m_next = dialogButton(AppLocalizations::ofOrTemplate().wizardNext(), "filled", "nextButton", parent);
    connect(m_next, &QPushButton::clicked, this, [this] { runNext(); });
    row->addWidget(m_next);
    m_column->addSpacing(spacing::s);
    m_column->addLayout(row);
    // A snack bar (the Skip message) rises above this row instead of taking its clicks.
    for (int i = 0; i < row->count(); ++i)
        if (QWidget* w = row->itemAt(i)->widget())
            SnackBarMessenger::keepClearOf(w);
    return row;
}

void showSkippedMessage() {
    showSnackBarNow(SnackBarMessenger::root(), AppLocalizations::ofOrTemplate().wizardSkippedMessage());
}

} // namespace vd
