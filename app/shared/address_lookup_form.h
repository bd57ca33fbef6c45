#pragma once

// The address part of every screen that finds a place: the field "Address, city + state, or ZIP"
// (Enter looks it up), "Look up" and "Use GPS" side by side, a progress bar while busy, the error
// box and the card of the place found. It shows; the screen decides what a look-up does:
//   auto* form = new AddressLookupForm(this);
//   connect(form, &AddressLookupForm::lookUpRequested, this, [=](const QString& text) { ... });
//   connect(form, &AddressLookupForm::positionRequested, this, [=] { ... });
//   form->setBusy(true); ... form->showPlace(name, lat, lon, zoneLine); form->setBusy(false);
// Blank text asks nothing; while busy neither button nor Enter asks anything.

#include <QWidget>
#include <optional>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vd {

class ErrorBox;
class PlaceCard;

class AddressLookupForm : public QWidget {
    Q_OBJECT
public:
    explicit AddressLookupForm(QWidget* parent = nullptr);

    QLineEdit* addressEdit() const { return m_address; }
    QString addressText() const;
    void setAddressText(const QString& text);
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    void setError(const std::optional<QString>& text);
    QString errorText() const;
    void showPlace(const std::optional<QString>& name, double latitude, double longitude,
                   const std::optional<QString>& zoneLine);
    PlaceCard* placeCard() const { return m_card; }

Q_SIGNALS:
    // The trimmed, non-blank address.
    void lookUpRequested(const QString& address);
    void positionRequested();

private:
    void requestLookUp();

    QLineEdit* m_address;
    QPushButton* m_lookUp;
    QPushButton* m_gps;
    QProgressBar* m_progress;
    ErrorBox* m_error;
    PlaceCard* m_card;
    bool m_busy = false;
};

} // namespace vd
