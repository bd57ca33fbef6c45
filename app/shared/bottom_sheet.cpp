#include "shared/bottom_sheet.h"

#include <QScreen>
#include <QVBoxLayout>

namespace vd {

BottomSheet::BottomSheet(QWidget* content, QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 24);
    content->setParent(this);
    layout->addWidget(content);
}

void BottomSheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QWidget* anchor = parentWidget() ? parentWidget()->window() : nullptr) {
        const int width = std::min(anchor->width(), 640);
        adjustSize();
        resize(width, std::min(height(), anchor->height() * 9 / 10));
        const QPoint bottom = anchor->mapToGlobal(QPoint((anchor->width() - width) / 2, anchor->height() - height()));
        move(bottom);
    }
}

int showBottomSheet(QWidget* parent, QWidget* content) {
    BottomSheet sheet(content, parent);
    return sheet.exec();
}

} // namespace vd
