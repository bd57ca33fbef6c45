#pragma once

#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

class QToolButton;

namespace vd {

// A row of joined segments of which at most one is chosen: pressing the chosen one again clears
// the choice (a question that may stay unanswered, a rating that may be taken back). With
// `multi` every segment toggles on its own and they stand apart (a set of chips).
class InspectionChoiceRow : public QWidget {
    Q_OBJECT
public:
    InspectionChoiceRow(const QStringList& labels, const QString& objectPrefix, QWidget* parent = nullptr,
                        bool multi = false);

    std::optional<int> current() const;
    void setCurrent(std::optional<int> index);
    // Whether pressing the chosen segment clears it (on by default).
    void setClearable(bool clearable) { m_clearable = clearable; }
    std::vector<int> checked() const;
    void setChecked(int index, bool on);
    QToolButton* segment(int index) const { return m_buttons.at(std::size_t(index)); }

Q_SIGNALS:
    void changed();

protected:
    void changeEvent(QEvent* event) override;

private:
    void pressed(int index);
    void applyLook();

    std::vector<QToolButton*> m_buttons;
    bool m_multi = false;
    bool m_clearable = true;
};

} // namespace vd
