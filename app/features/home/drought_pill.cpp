#include "features/home/drought_pill.h"

#include "data/enums/enum_support.h"
#include "data/services/irrigation/irrigation_advisor.h"
#include "shared/icons.h"
#include "shared/theme.h"
#include "shared/type_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <cmath>

namespace vd {

namespace {

// The drought monitor's map colours, and text colours that read on the light and dark surfaces.
struct Tone {
    QRgb fill;
    QRgb textLight;
    QRgb textDark;
};
constexpr Tone kTones[] = {
    {0xFFFFFFFF, 0xFF616161, 0xFFCCCCCC}, // none
    {0xFFFFFF00, 0xFF8A6D00, 0xFFFFE066}, // D0
    {0xFFFCD37F, 0xFF8A5A00, 0xFFFFD08A}, // D1
    {0xFFFFAA00, 0xFF8A4B00, 0xFFFFB74D}, // D2
    {0xFFE60000, 0xFFB71C1C, 0xFFFF6659}, // D3
    {0xFF730000, 0xFF730000, 0xFFFF8A80}, // D4
};

const Tone& toneOf(DroughtLevel level) {
    return kTones[enumIndex(level)];
}

} // namespace

DroughtPill::DroughtPill(QWidget* parent)
    : RoundedBox({}, 0, parent) {
    setObjectName(QStringLiteral("droughtPill"));
    setPill(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 4, 10, 4);
    row->setSpacing(6);
    m_icon = new QLabel(this);
    m_icon->setFixedSize(14, 14);
    row->addWidget(m_icon);
    m_text = typeLabel(QString(), TypeRole::labelMedium, {}, this, true);
    m_text->setObjectName(QStringLiteral("droughtPillText"));
    QFont font = m_text->font();
    font.setWeight(QFont::DemiBold);
    m_text->setFont(font);
    row->addWidget(m_text);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void DroughtPill::setLevel(DroughtLevel level, bool upliftApplied) {
    const QColor color = textColor(level, activeColorScheme().dark);
    setTint(fill(level));
    m_icon->setPixmap(Icons::pixmap(QStringLiteral("local_fire_department"), 14, color, devicePixelRatioF()));
    setLabelColor(m_text, color);
    m_text->setText(text(level, upliftApplied));
}

QString DroughtPill::text(DroughtLevel level, bool upliftApplied) {
    const int pct = static_cast<int>(std::lround((IrrigationAdvisor::droughtMultiplier(level) - 1.0) * 100));
    const QString base =
        DroughtLevelLabel::shortLabel(level) + QStringLiteral(" · ") + DroughtLevelLabel::label(level);
    if (pct < 1 || !upliftApplied)
        return base;
    return base + QStringLiteral("  ·  +%1% applied").arg(pct);
}

QColor DroughtPill::fill(DroughtLevel level) {
    return QColor::fromRgba(toneOf(level).fill);
}

QColor DroughtPill::textColor(DroughtLevel level, bool dark) {
    return QColor::fromRgba(dark ? toneOf(level).textDark : toneOf(level).textLight);
}

} // namespace vd
