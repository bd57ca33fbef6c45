#include "shared/expanding_card_header.h"

#include "shared/icons.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vd {

namespace {

QLabel* passThrough(QLabel* label) {
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

ExpandingCardHeader::ExpandingCardHeader(const QString& iconName, const QString& objectName, QWidget* parent)
    : QToolButton(parent) {
    const ColorScheme& s = activeColorScheme();
    setObjectName(objectName);
    setAutoRaise(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(spacing::l, spacing::m, spacing::l, spacing::m);
    row->setSpacing(spacing::l);
    m_icon = passThrough(Icons::label(iconName, 24, s.primary, this));
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    m_texts = new QVBoxLayout;
    m_texts->setSpacing(2);
    row->addLayout(m_texts, 1);
    m_chevron = passThrough(Icons::label(QStringLiteral("expand_more"), 24, s.onSurfaceVariant, this));
    row->addWidget(m_chevron, 0, Qt::AlignVCenter);
}

void ExpandingCardHeader::setTexts(QLabel* title, QLabel* subtitle) {
    m_texts->addWidget(passThrough(title));
    m_texts->addWidget(passThrough(subtitle));
}

std::pair<QLabel*, QLabel*> ExpandingCardHeader::setReadingTexts(const QString& title,
                                                                 const QString& titleName,
                                                                 const QString& subtitleName) {
    auto* titleLabel = new QLabel(title, this);
    if (!titleName.isEmpty())
        titleLabel->setObjectName(titleName);
    titleLabel->setFont(typeFont(TypeRole::titleSmall));
    alignToReadingEdge(titleLabel);
    auto* subtitle = new QLabel(this);
    subtitle->setObjectName(subtitleName);
    subtitle->setFont(typeFont(TypeRole::bodySmall));
    setLabelColor(subtitle, activeColorScheme().onSurfaceVariant);
    alignToReadingEdge(subtitle);
    setTexts(titleLabel, subtitle);
    return {titleLabel, subtitle};
}

void ExpandingCardHeader::holdRowHeight() {
    setMinimumHeight(layout()->sizeHint().height());
}

void ExpandingCardHeader::showExpanded(bool expanded) {
    m_chevron->setPixmap(
        Icons::pixmap(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), 24,
                      activeColorScheme().onSurfaceVariant));
}

} // namespace vd
