/*
 * Shows a spinner beside a message in a modal dialog that ignores attempts to close it until
 * finish() raises m_finishing.
 */
#include "shared/loading_dialog.h"

#include "shared/progress_ring.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

namespace vd {

LoadingDialog::LoadingDialog(const QString& message, QWidget* parent)
    : InWindowDialog(parent) {
    setModal(true);
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint &
                   ~Qt::WindowContextHelpButtonHint);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(24, 20, 24, 20);
    row->setSpacing(20);
    auto* ring = new ProgressRing(this, 20, 2);
    row->addWidget(ring, 0, Qt::AlignVCenter);
    auto* label = new QLabel(message, this);
    label->setWordWrap(true);
    row->addWidget(label, 1);
}

// The flag is raised before done(), so closeEvent() no longer refuses. Deletion waits for the
// event loop, after which a QPointer to the dialog reads null.
void LoadingDialog::finish() {
    m_finishing = true;
    done(QDialog::Accepted);
    deleteLater();
}

void LoadingDialog::closeEvent(QCloseEvent* event) {
    if (!m_finishing)
        event->ignore();
}

// QDialog turns Escape into reject(), so the key is dropped here; other keys keep their usual
// handling.
void LoadingDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

// The QPointer also turns null if the parent is destroyed first, so test it before calling
// finish().
QPointer<LoadingDialog> showLoadingDialog(QWidget* parent, const QString& message) {
    auto* dialog = new LoadingDialog(message, parent);
    dialog->open();
    return dialog;
}

} // namespace vd
