/*
 * Keeps three selectable text lines, for name, coordinates and zone, in a card that is shown or
 * hidden as a whole. The constructor leaves it hidden, and showPlace() fills every line before it
 * shows the card. The getters read the texts back from the labels, so the card holds no other copy
 * of the place.
 */
#include "shared/place_card.h"

#include "l10n/app_localizations.h"
#include "shared/location/coordinate_text.h"
#include "shared/plain_text_label.h"
#include "shared/surface_role.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"
#include "shared/ui_texts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace vd {

namespace {
QLabel* cardLine(const char* name, TypeRole role, QWidget* parent) {
    auto* label = plainTextLabel({}, role, {}, parent, QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
} // namespace

PlaceCard::PlaceCard(QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("placeCard"));
    setSurfaceRole(this, SurfaceRole::container, radius::medium);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(spacing::l, spacing::l, spacing::l, spacing::l);
    layout->setSpacing(spacing::xs);
    m_name = cardLine("placeName", TypeRole::bodyLarge, this);
    m_coordinates = cardLine("placeCoordinates", TypeRole::bodyMedium, this);
    m_zone = cardLine("placeZone", TypeRole::bodyMedium, this);
    // Starts from the label's own font, so only the weight differs from the type role.
    QFont bold = m_zone->font();
    bold.setBold(true);
    m_zone->setFont(bold);
    layout->addWidget(m_name);
    layout->addWidget(m_coordinates);
    layout->addWidget(m_zone);
    hide();
}

void PlaceCard::showPlace(const std::optional<QString>& name, double latitude, double longitude,
                          const std::optional<QString>& zoneLine) {
    m_name->setText(name.value_or(QString()));
    // An empty name counts as no name, while a zone line keeps its row whenever one is given, even
    // an empty one.
    m_name->setVisible(name.has_value() && !name->isEmpty());
    QString coordinates = formatCoordinates(latitude, longitude);
    // Isolated left to right, or a right-to-left line would put the longitude first.
    if (QGuiApplication::layoutDirection() == Qt::RightToLeft)
        coordinates = QChar(0x2066) + coordinates + QChar(0x2069);
    m_coordinates->setText(AppLocalizations::ofOrTemplate().placeCoordinates(coordinates));
    m_zone->setText(zoneLine.value_or(QString()));
    m_zone->setVisible(zoneLine.has_value());
    show();
}

void PlaceCard::clear() {
    // The labels keep their texts and their own hidden flags; the next showPlace() overwrites
    // both.
    hide();
}

QString PlaceCard::nameText() const {
    // isHidden() asks for the label's own flag. isVisible() would also be false whenever the card
    // or its window is not on screen.
    return m_name->isHidden() ? QString() : m_name->text();
}
QString PlaceCard::coordinatesText() const {
    // Needs no such check, because showPlace() never hides this line; it is empty until the first
    // place is shown.
    return m_coordinates->text();
}
QString PlaceCard::zoneText() const {
    return m_zone->isHidden() ? QString() : m_zone->text();
}

} // namespace vd
