#pragma once

#include <QStringList>
#include <QWidget>
#include <vector>

class QAbstractButton;
class QLabel;
class QToolButton;

namespace vd {

class ToggleSwitch;

// One labelled group of choice chips of which exactly one is chosen; the chips wrap at the width
// they get. Tapping a chip chooses it (tapping the chosen one keeps it): the "Any" chip is how a
// filter is cleared.
class BreedFacet : public QWidget {
    Q_OBJECT
public:
    BreedFacet(const QString& label, const QStringList& chips, const QString& objectPrefix,
               QWidget* parent = nullptr);

    int current() const { return m_current; }
    // Chooses a chip without emitting `chosen`.
    void setCurrent(int index);
    QToolButton* chip(int index) const { return m_chips.at(std::size_t(index)); }
    int count() const { return int(m_chips.size()); }

Q_SIGNALS:
    void chosen(int index);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyLook();

    std::vector<QToolButton*> m_chips;
    int m_current = 0;
};

// A line with a title, an optional subtitle and a switch at its end; the whole line toggles it.
class BreedSwitchRow : public QWidget {
    Q_OBJECT
public:
    BreedSwitchRow(const QString& title, const QString& subtitle, const QString& objectName,
                   QWidget* parent = nullptr);

    bool isChecked() const;
    // Without emitting `toggled`.
    void setChecked(bool on);
    QAbstractButton* toggle() const;

Q_SIGNALS:
    void toggled(bool on);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ToggleSwitch* m_switch;
};

} // namespace vd
