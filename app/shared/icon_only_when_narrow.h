#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QPushButton;
class QWidget;

namespace vd {

// Shows a button with an icon and a label as its icon alone (the label becomes its tooltip)
// while the widget it sits in is narrower than a width, or the text is scaled up so far that
// the label would crowd the row. Lives as long as the button.
class IconOnlyWhenNarrow : public QObject {
    Q_OBJECT
public:
    // The scaled size of 14 px text over 14 above which the label goes.
    static constexpr double kMaxTextScale = 1.3;

    IconOnlyWhenNarrow(QPushButton* button, QWidget* row, int minWidth);

    bool iconOnly() const { return m_iconOnly; }
    // The font's 14 px text scale: its pixel size over 14.
    static double textScale(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();

    QPointer<QPushButton> m_button;
    QPointer<QWidget> m_row;
    QString m_label;
    int m_minWidth;
    bool m_iconOnly = false;
};

} // namespace vd
