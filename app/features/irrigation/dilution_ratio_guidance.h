#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace vd {

class SettingsSwitchRow;

// Under the zone editor's dilution-ratio field: a fold-out EZ-FLO dial chart (with the Flo-Disc
// switch) whose chips write the dial's ratio, "Suggest a speed for me", and quick chips of other
// injector brands. Both switches start off each time the section is shown.
class DilutionRatioGuidance : public QWidget {
    Q_OBJECT
public:
    explicit DilutionRatioGuidance(QWidget* parent = nullptr);

    bool withFloDisc() const;
    bool isExpanded() const { return m_expanded; }

Q_SIGNALS:
    // A chip was tapped: the ratio field's new text.
    void ratioChosen(const QString& ratioText);
    void suggestRequested(bool withFloDisc);

private:
    void show();

    bool m_expanded = false;
    QPushButton* m_toggle;
    QWidget* m_chart;
    SettingsSwitchRow* m_disc;
    QLabel* m_discNote;
    QList<QPushButton*> m_dialChips;
};

} // namespace vd
