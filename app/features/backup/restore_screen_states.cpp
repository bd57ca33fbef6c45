#include "features/backup/restore_screen_states.h"
#include "l10n/app_localizations.h"

#include "shared/buttons.h"
#include "shared/error_box.h"
#include "shared/progress_ring.h"
#include "shared/scrolling_column.h"
#include "shared/ui_metrics.h"

#include <QLayoutItem>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vd {

namespace {

enum RestoreScreenState { kRestoreLoading, kRestoreFailed, kRestoreContent };

QWidget* centredInRestoreState(QWidget* parent, std::initializer_list<QWidget*> children) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(spacing::xl, spacing::xl, spacing::xl, spacing::xl);
    layout->setSpacing(spacing::l);
    layout->addStretch(1);
    for (QWidget* child : children) {
        child->setParent(box);
        layout->addWidget(child, 0, Qt::AlignHCenter);
    }
    layout->addStretch(1);
    return box;
}

} // namespace

RestoreScreenStates::RestoreScreenStates(QWidget* parent, const QString& namePrefix)
    : QStackedWidget(parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    addWidget(centredInRestoreState(this, {new ProgressRing}));
    m_error = new ErrorBox;
    m_error->setObjectName(namePrefix + QStringLiteral("Error"));
    m_error->setMaximumWidth(480);
    auto* retry = outlinedButton(t.backupRetry(), nullptr, QStringLiteral("refresh"));
    retry->setObjectName(namePrefix + QStringLiteral("Retry"));
    connect(retry, &QPushButton::clicked, this, &RestoreScreenStates::retryRequested);
    addWidget(centredInRestoreState(this, {m_error, retry}));
    addWidget(makeScrollingColumn(this, m_column, QMargins(spacing::l, spacing::l, spacing::l, 96),
                                  spacing::s, 720));
    setCurrentIndex(kRestoreLoading);
}

void RestoreScreenStates::showLoading() {
    setCurrentIndex(kRestoreLoading);
}

void RestoreScreenStates::showFailure(const QString& text) {
    m_error->setError(text);
    setCurrentIndex(kRestoreFailed);
}

QVBoxLayout* RestoreScreenStates::showContent(bool clear) {
    if (clear) {
        while (QLayoutItem* item = m_column->takeAt(0)) {
            if (item->widget())
                item->widget()->deleteLater();
            delete item;
        }
    }
    setCurrentIndex(kRestoreContent);
    return m_column;
}

QWidget* RestoreScreenStates::content() const {
    return m_column->parentWidget();
}

bool RestoreScreenStates::isShowingContent() const {
    return currentIndex() == kRestoreContent;
}

} // namespace vd
