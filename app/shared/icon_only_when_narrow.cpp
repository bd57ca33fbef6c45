#include "shared/icon_only_when_narrow.h"

#include <QEvent>
#include <QFontInfo>
#include <QPushButton>

namespace vd {

IconOnlyWhenNarrow::IconOnlyWhenNarrow(QPushButton* button, QWidget* row, int minWidth)
    : QObject(button)
    , m_button(button)
    , m_row(row)
    , m_label(button->text())
    , m_minWidth(minWidth) {
    if (button->toolTip().isEmpty())
        button->setToolTip(m_label);
    row->installEventFilter(this);
    apply();
}

double IconOnlyWhenNarrow::textScale(const QWidget* widget) {
    QFont font = widget->font();
    // The label's own size against the kit's 14 px body text.
    const int pixels = QFontInfo(font).pixelSize();
    return pixels > 0 ? pixels / 14.0 : 1.0;
}

bool IconOnlyWhenNarrow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_row && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        apply();
    return QObject::eventFilter(watched, event);
}

void IconOnlyWhenNarrow::apply() {
    if (!m_button || !m_row)
        return;
    const bool iconOnly = m_row->width() < m_minWidth || textScale(m_button) > kMaxTextScale;
    if (iconOnly == m_iconOnly && m_button->text() == (iconOnly ? QString() : m_label))
        return;
    m_iconOnly = iconOnly;
    m_button->setText(iconOnly ? QString() : m_label);
}

} // namespace vd
