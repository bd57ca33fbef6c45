#include "shared/address_lookup_form.h"

#include "l10n/app_localizations.h"
#include "shared/dialog_layout.h"
#include "shared/error_box.h"
#include "shared/icons.h"
#include "shared/outlined_field.h"
#include "shared/place_card.h"
#include "shared/theme.h"
#include "shared/ui_metrics.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vd {

AddressLookupForm::AddressLookupForm(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("addressLookupForm"));
    const ColorScheme& s = activeColorScheme();
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing::m);

    auto* field = new OutlinedField(t.placeAddressLabel(), this);
    m_address = field->edit();
    m_address->setObjectName(QStringLiteral("addressField"));
    connect(m_address, &QLineEdit::returnPressed, this, &AddressLookupForm::requestLookUp);
    layout->addWidget(field);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(spacing::m);
    m_lookUp = dialogButton(t.placeLookUp(), "outlined", "lookUpButton", this);
    m_lookUp->setIcon(Icons::icon(QStringLiteral("search"), 18, s.primary));
    m_gps = dialogButton(t.placeUseGps(), "outlined", "useGpsButton", this);
    m_gps->setIcon(Icons::icon(QStringLiteral("my_location"), 18, s.primary));
    for (QPushButton* b : {m_lookUp, m_gps}) {
        b->setMinimumHeight(40);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        buttons->addWidget(b, 1);
    }
    connect(m_lookUp, &QPushButton::clicked, this, &AddressLookupForm::requestLookUp);
    connect(m_gps, &QPushButton::clicked, this, [this] {
        if (!m_busy)
            Q_EMIT positionRequested();
    });
    layout->addLayout(buttons);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("lookupProgress"));
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(4);
    m_progress->setProperty("role", QStringLiteral("thin")); // drawn by the theme
    m_progress->hide();
    layout->addWidget(m_progress);

    m_error = new ErrorBox(this);
    layout->addWidget(m_error);
    m_card = new PlaceCard(this);
    layout->addWidget(m_card);
}

QString AddressLookupForm::addressText() const {
    return m_address->text();
}

void AddressLookupForm::setAddressText(const QString& text) {
    m_address->setText(text);
}

void AddressLookupForm::setBusy(bool busy) {
    m_busy = busy;
    m_lookUp->setEnabled(!busy);
    m_gps->setEnabled(!busy);
    m_progress->setVisible(busy);
}

void AddressLookupForm::setError(const std::optional<QString>& text) {
    m_error->setError(text);
}

QString AddressLookupForm::errorText() const {
    return m_error->text();
}

void AddressLookupForm::showPlace(const std::optional<QString>& name, double latitude, double longitude,
                                  const std::optional<QString>& zoneLine) {
    m_card->showPlace(name, latitude, longitude, zoneLine);
}

void AddressLookupForm::requestLookUp() {
    const QString text = m_address->text().trimmed();
    if (m_busy || text.isEmpty())
        return;
    m_address->clearFocus();
    Q_EMIT lookUpRequested(text);
}

} // namespace vd
