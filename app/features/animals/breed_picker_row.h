#pragma once

#include "data/enums.h"

#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;

namespace vd {

class OutlinedField;
class ProviderContainer;

// A bird form's breed: the typed name, "Browse" for the kind's catalogue (none for other), and
// "Linked to breed guide" while the name is a picked catalogue breed. Typing drops the link.
class BreedPickerRow : public QWidget {
    Q_OBJECT
public:
    BreedPickerRow(const QString& label, const char* fieldName, ProviderContainer* container,
                   QWidget* parent = nullptr);

    OutlinedField* field() const { return m_field; }
    QPushButton* browseButton() const { return m_browse; }
    QWidget* linkLine() const { return m_linkLine; }
    std::optional<QString> breedId() const { return m_breedId; }
    void setBreed(const QString& name, std::optional<QString> breedId);
    // Browse shows only for a kind with a catalogue; the link stays.
    void setKind(PoultryKind kind);
    // Opens the picker; a tapped breed fills the name and links it.
    void browse();

private:
    void syncLink();

    ProviderContainer* m_container;
    OutlinedField* m_field;
    QPushButton* m_browse;
    QWidget* m_linkLine;
    QLabel* m_linked;
    PoultryKind m_kind = PoultryKind::chicken;
    std::optional<QString> m_breedId;
};

} // namespace vd
