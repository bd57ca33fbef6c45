/*
 * Shows the outcome of a nitrogen check as a tinted panel and hides itself when there is none.
 * showResult() stores the assessment, and tone() turns it into the one colour shared by the icon,
 * the headline and the frame drawn in paintEvent().
 */
#include "features/irrigation/nitrogen_check_panel.h"
#include "l10n/app_localizations.h"

#include "shared/icons.h"
#include "shared/plain_text_label.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace vd {

NitrogenCheckPanel::NitrogenCheckPanel(Units units, QWidget* parent)
    : QFrame(parent) {
    const auto& t = AppLocalizations::ofOrTemplate();
    setObjectName(QStringLiteral("nitrogenCheckPanel"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(spacing::m, spacing::m, spacing::m, spacing::m);
    row->setSpacing(spacing::s);
    m_icon = new QLabel(this);
    row->addWidget(m_icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(spacing::xs);
    m_headline = plainTextLabel({}, TypeRole::titleSmall, {}, this, QStringLiteral("nitrogenCheckHeadline"));
    QFont bold = m_headline->font();
    bold.setBold(true);
    m_headline->setFont(bold);
    texts->addWidget(m_headline);
    m_detail = plainTextLabel({}, TypeRole::bodySmall, activeColorScheme().onSurface, this,
                              QStringLiteral("nitrogenCheckDetail"));
    texts->addWidget(m_detail);
    // The units are looked at here alone, so the note is fixed for the panel's lifetime.
    if (units == Units::metric) {
        QLabel* note = plainTextLabel(t.irrigationMetricValuesHereApproximate(), TypeRole::bodySmall,
                                      activeColorScheme().onSurfaceVariant, this);
        QFont italic = note->font();
        italic.setItalic(true);
        note->setFont(italic);
        texts->addWidget(note);
    }
    row->addLayout(texts, 1);
    // Stays hidden until showResult() gets a result.
    hide();
}

// Over takes the error colour and under the tertiary one, or the secondary where the scheme has no
// valid tertiary. Anything else, no assessment included, gives the primary colour.
QColor NitrogenCheckPanel::tone() const {
    const ColorScheme& s = activeColorScheme();
    if (m_assessment == NCheckAssessment::over)
        return s.error;
    if (m_assessment == NCheckAssessment::under)
        return s.tertiary.isValid() ? s.tertiary : s.secondary;
    return s.primary;
}

void NitrogenCheckPanel::showResult(const std::optional<NCheckResult>& result) {
    // Has to be set before tone() is called below, which reads the member and not the argument.
    m_assessment = result ? std::optional(result->assessment) : std::nullopt;
    setVisible(result.has_value());
    if (!result)
        return;
    const QColor color = tone();
    const QString icon = result->assessment == NCheckAssessment::over    ? QStringLiteral("arrow_upward")
                         : result->assessment == NCheckAssessment::under ? QStringLiteral("arrow_downward")
                                                                         : QStringLiteral("check_circle");
    m_icon->setPixmap(Icons::pixmap(icon, 20, color, devicePixelRatioF()));
    m_headline->setText(result->headline);
    QPalette pal = m_headline->palette();
    pal.setColor(QPalette::WindowText, color);
    m_headline->setPalette(pal);
    m_detail->setText(result->detail);
    // The frame's colour depends on the assessment, so a repaint is requested even if the texts
    // stay the same.
    update();
}

void NitrogenCheckPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = tone();
    p.setPen(QPen(withAlpha(color, 0.5), 1));
    p.setBrush(withAlpha(color, 0.08));
    // A one pixel pen is centred on its path. Moving the path in by half a pixel, so that a 200 by
    // 60 panel is outlined from 0.5 to 199.5 and 59.5, keeps the whole line inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::small, radius::small);
}

} // namespace vd
