#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QButtonGroup;
class QToolButton;

namespace vd {

// A row of joined buttons of which exactly one is chosen (a single-choice segmented control).
// Each segment has a label and an optional icon; the outer corners follow the reading direction.
class SegmentedButton : public QWidget {
    Q_OBJECT
public:
    struct Segment {
        QString label;
        QString icon; // icon font name, empty for none
        QString objectName;
    };

    explicit SegmentedButton(std::vector<Segment> segments, QWidget* parent = nullptr);

    int current() const { return m_current; }
    // Chooses a segment without emitting `chosen`.
    void setCurrent(int index);
    void setLabel(int index, const QString& label);
    // Adds segments at the row's end (a long row made a part at a time); only the segments whose
    // look changes are styled again.
    void append(const std::vector<Segment>& segments);
    QToolButton* segment(int index) const { return m_buttons.at(std::size_t(index)); }
    int count() const { return int(m_buttons.size()); }
    // Off (the default): the row keeps the width its labels need. On: it takes the width its
    // layout offers, shared evenly between the segments (a form's choice under its heading).
    void setFillsWidth(bool fills);
    // How much wider than its label a segment is, as the style `parent` takes lays one out: a row
    // of many segments can be made only as long as the width it is shown at.
    static int segmentPadding(QWidget* parent);

Q_SIGNALS:
    // The user chose another segment.
    void chosen(int index);

protected:
    void changeEvent(QEvent* event) override;

private:
    static QToolButton* makeSegment(const Segment& segment, QWidget* parent);
    void applyStyle();

    std::vector<QToolButton*> m_buttons;
    QButtonGroup* m_group;
    int m_current = 0;
};

// The segments' texts in order; none without a row.
QStringList segmentTexts(const SegmentedButton* row);

// Gives a row of joined tool buttons, in layout order, the theme's segment look: round outer corners
// at the row's two ends and one border between neighbours. The ends swap with `direction` (a row
// laid out right to left starts at the right), so call it again when the direction changes.
// From `from` on: the segments before it keep their look.
void setJoinedSegments(const std::vector<QToolButton*>& row, Qt::LayoutDirection direction,
                       std::size_t from = 0);

} // namespace vd
