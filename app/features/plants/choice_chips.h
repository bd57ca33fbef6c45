#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QButtonGroup;
class QPushButton;

namespace vd {

class FlowLayout;

// A chip of an active-filter row: its label and a close button named `name`.
QWidget* activeChip(const QString& label, QWidget* parent, std::function<void()> onRemove,
                    const QString& name);

// A wrapping row of choice chips of which exactly one is selected.
class ChoiceChips : public QWidget {
public:
    explicit ChoiceChips(QWidget* parent);
    QPushButton* add(const QString& label, bool selected, const QString& name, std::function<void()> onPick);
    void setExclusive(bool on);

private:
    FlowLayout* m_layout;
    QButtonGroup* m_group;
};

} // namespace vd
