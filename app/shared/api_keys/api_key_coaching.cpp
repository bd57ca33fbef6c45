#include "shared/api_keys/api_key_coaching.h"

#include "shared/buttons.h"
#include "shared/icons.h"
#include "shared/theme.h"
#include "shared/type_label.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include "shared/launch_url.h"
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vd {

ApiKeyCoaching::ApiKeyCoaching(ApiProviderInfo info, QWidget* parent)
    : QWidget(parent)
    , m_info(std::move(info)) {
    setObjectName(QStringLiteral("apiKeyCoaching"));
    const ColorScheme& scheme = activeColorScheme();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing::xs);
    auto* pricing = new QLabel(m_info.pricing, this);
    alignToReadingEdge(pricing);
    pricing->setObjectName(QStringLiteral("coachingPricing"));
    QFont pricingFont = typeFont(TypeRole::bodySmall);
    pricingFont.setWeight(QFont::DemiBold);
    pricing->setFont(pricingFont);
    setLabelColor(pricing, scheme.primary);
    layout->addWidget(pricing);
    for (int i = 0; i < m_info.steps.size(); ++i) {
        auto* step = new QLabel(QString::number(i + 1) + QStringLiteral(". ") + m_info.steps[i], this);
        alignToReadingEdge(step);
        step->setObjectName(QStringLiteral("coachingStep"));
        step->setTextFormat(Qt::PlainText);
        step->setWordWrap(true);
        step->setFont(typeFont(TypeRole::bodyMedium));
        layout->addWidget(step);
    }
    layout->addSpacing(spacing::xs);
    m_signup = kitButton(ButtonRole::outlined, m_info.buttonLabel, this, QStringLiteral("open_in_new"),
                         QStringLiteral("coachingSignup"));
    m_signup->setToolTip(m_info.signupUrl);
    layout->addWidget(m_signup, 0, Qt::AlignLeading);
    connect(m_signup, &QPushButton::clicked, this, [this] { launchUrl(QUrl(m_info.signupUrl)); });
}

} // namespace vd
