#include "shared/setup/polygon_step.h"

#include "l10n/app_localizations.h"
#include "shared/dialog_layout.h"
#include "shared/icons.h"
#include "shared/map/slippy_map.h"
#include "shared/surface_role.h"
#include "shared/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vd {

namespace {
// The middle of the contiguous United States, where a map without a place opens.
constexpr GeoPoint kDefaultCentre{39.5, -98.35};
constexpr double kStartZoom = 18;
constexpr int kMapMinHeight = 220;
} // namespace

QString PolygonStep::cornerCountText(int count) {
    return AppLocalizations::ofOrTemplate().wizardOutlineCornerCount(count);
}

PolygonStep::PolygonStep(StepActions actions, ProviderContainer& container, QWidget* parent)
    : WizardStep(std::move(actions), container, parent) {
    setObjectName(QStringLiteral("polygonStep"));
    const ColorScheme& s = activeColorScheme();
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    QVBoxLayout* c = column();
    QWidget* content = c->parentWidget();
    // The map takes the height the header and footer leave; the page scrolls only when the
    // window is too short for a usable map.
    c->setContentsMargins(0, spacing::xl, 0, spacing::l);
    c->setSpacing(0);
    auto* header = new QVBoxLayout;
    header->setContentsMargins(spacing::xl, 0, spacing::xl, spacing::s);
    header->setSpacing(spacing::s);
    header->addWidget(text(t.wizardOutlineHeadline(), TypeRole::headlineSmall, {}, content));
    header->addWidget(text(t.wizardOutlineIntro(), TypeRole::bodyMedium, s.outline, content));
    c->addLayout(header);

    m_map = new SlippyMap(content);
    m_map->setObjectName(QStringLiteral("outlineMap"));
    m_map->setZoomLimits(14, 20);
    m_map->setCornerRadius(radius::medium);
    m_map->setMinimumHeight(kMapMinHeight);
    m_overlay.setColor(s.primary);
    m_map->addOverlay(&m_overlay);
    connect(m_map, &SlippyMap::tapped, this, &PolygonStep::handleTap);
    auto* mapRow = new QHBoxLayout;
    mapRow->setContentsMargins(spacing::l, 0, spacing::l, 0);
    mapRow->addWidget(m_map);
    c->addLayout(mapRow, 1);

    auto* footer = new QVBoxLayout;
    footer->setContentsMargins(spacing::l, spacing::l, spacing::l, 0);
    footer->setSpacing(spacing::m);
    auto* countRow = new QHBoxLayout;
    m_count = text(QString(), TypeRole::bodyMedium, {}, content);
    m_count->setObjectName(QStringLiteral("cornerCount"));
    countRow->addWidget(m_count, 1);
    m_clear = dialogButton(t.wizardOutlineClear(), "text", "clearCornersButton", content);
    m_clear->setIcon(Icons::icon(QStringLiteral("refresh"), 18, s.primary));
    connect(m_clear, &QPushButton::clicked, this, [this] { setCorners({}); });
    // Its row keeps its height while it hides: a map that shrank as the first corner appeared
    // would move that corner away from where it was placed.
    QSizePolicy keepSpace = m_clear->sizePolicy();
    keepSpace.setRetainSizeWhenHidden(true);
    m_clear->setSizePolicy(keepSpace);
    countRow->addWidget(m_clear);
    footer->addLayout(countRow);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(spacing::s);
    auto* back = dialogButton(t.wizardBack(), "text", "backButton", content);
    connect(back, &QPushButton::clicked, this, [this] { runBack(); });
    buttons->addWidget(back);
    buttons->addStretch(1);
    auto* skip = dialogButton(t.wizardSkip(), "text", "skipButton", content);
    connect(skip, &QPushButton::clicked, this, [this] {
        controller().setPolygon(std::nullopt);
        runNext();
    });
    buttons->addWidget(skip);
    m_finish = dialogButton(t.wizardFinish(), "filled", "finishButton", content);
    connect(m_finish, &QPushButton::clicked, this, [this] {
        if (m_overlay.corners().size() < 3)
            return;
        controller().setPolygon(m_overlay.corners());
        runNext();
    });
    buttons->addWidget(m_finish);
    footer->addLayout(buttons);

    // The imagery provider's credit, as it asks to be shown, in every language.
    auto* credit = text(QStringLiteral("© Esri, Maxar, Earthstar Geographics, and the GIS User Community"),
                        TypeRole::bodySmall, s.outline, content);
    credit->setObjectName(QStringLiteral("imageryCredit"));
    footer->addWidget(credit);

    auto* extras = new QHBoxLayout;
    extras->setSpacing(spacing::s);
    extras->addWidget(Icons::label(QStringLiteral("auto_awesome"), 18, s.primary, content), 0, Qt::AlignTop);
    extras->addWidget(text(t.wizardOutlineExtras(), TypeRole::bodySmall, s.outline, content), 1);
    footer->addLayout(extras);

    auto* disclaimer = new QFrame(content);
    disclaimer->setObjectName(QStringLiteral("adviceDisclaimer"));
    setSurfaceRole(disclaimer, SurfaceRole::containerHigh, radius::small);
    setOutlineRole(disclaimer, OutlineRole::variant, radius::small);
    auto* disclaimerText = new QVBoxLayout(disclaimer);
    disclaimerText->setContentsMargins(spacing::m, spacing::m, spacing::m, spacing::m);
    disclaimerText->addWidget(text(t.wizardOutlineDisclaimer(), TypeRole::bodySmall, s.outline, disclaimer));
    footer->addWidget(disclaimer);
    c->addLayout(footer);

    startFromRecord();
}

void PolygonStep::startFromRecord() {
    const WizardData& d = data();
    m_map->setCamera(GeoPoint{d.latitude.value_or(kDefaultCentre.latitude),
                              d.longitude.value_or(kDefaultCentre.longitude)},
                     kStartZoom);
    std::vector<OutlineCorner> stored;
    if (d.polygon)
        stored = *d.polygon;
    setCorners(std::move(stored));
}

void PolygonStep::showEvent(QShowEvent* event) {
    WizardStep::showEvent(event);
    // Each visit starts over the place chosen meanwhile, from the stored outline.
    if (!event->spontaneous())
        startFromRecord();
}

PolygonStep::~PolygonStep() {
    m_map->removeOverlay(&m_overlay);
}

void PolygonStep::handleTap(const GeoPoint& point, const QPointF& viewPos) {
    std::vector<OutlineCorner> corners = m_overlay.corners();
    if (const auto hit = OutlineOverlay::findVertexNearPixel(corners, viewPos, m_map->projection()))
        corners.erase(corners.begin() + *hit);
    else
        corners.push_back({point.latitude, point.longitude});
    setCorners(std::move(corners));
}

void PolygonStep::setCorners(std::vector<OutlineCorner> corners) {
    const int count = static_cast<int>(corners.size());
    m_overlay.setCorners(std::move(corners));
    m_count->setText(cornerCountText(count));
    m_clear->setVisible(count > 0);
    m_finish->setEnabled(count >= 3);
    m_map->update();
}

} // namespace vd
