#pragma once

// The content of the sheets that pick one of the user's places: a title, an optional note, then
// one row per place (a leading icon, its on-screen name and its address below). A click closes
// the sheet with that place's id. Used by the switcher and the move-to-location sheet.

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

class QAbstractButton;

namespace vd {

struct PropertyChoice {
    QString id;
    QString name;
    std::optional<QString> address;
    QString icon;            // the icon font's name
    bool emphasised = false; // the icon in the primary colour
};

class PropertyChoiceSheet : public QWidget {
    Q_OBJECT
public:
    PropertyChoiceSheet(const QString& title, const std::optional<QString>& note,
                        const std::vector<PropertyChoice>& choices, QWidget* parent = nullptr);
    // The rows in order, each with objectName "propertyChoice" and property "propertyId".
    std::vector<QAbstractButton*> rows() const { return m_rows; }

Q_SIGNALS:
    void chosen(const QString& propertyId);

private:
    std::vector<QAbstractButton*> m_rows;
};

// Shows the sheet over `context`'s window; nothing when it was closed without a choice.
std::optional<QString> choosePropertyInSheet(QWidget* context, const QString& title,
                                             const std::optional<QString>& note,
                                             const std::vector<PropertyChoice>& choices);

} // namespace vd
