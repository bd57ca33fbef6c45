#pragma once

#include <QFrame>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace vd {

// The frame of a plot detail card: a rounded surface, a spread caption heading and a column for
// the card's own content; the header keeps room after the caption for a button.
class PlotSectionCard : public QFrame {
    Q_OBJECT
public:
    PlotSectionCard(const QString& objectName, const QString& caption, QWidget* parent = nullptr);

    QVBoxLayout* column() const { return m_column; }
    QHBoxLayout* header() const { return m_header; }
    QLabel* caption() const { return m_caption; }

private:
    QLabel* m_caption;
    QVBoxLayout* m_column;
    QHBoxLayout* m_header;
};

} // namespace vd
