#pragma once

#include <QFrame>

class QLabel;
class QVBoxLayout;

namespace vd {

// A collapsible section: a header row (leading icon, title over subtitle, chevron) that opens and
// closes the content column below it. Collapsed when first shown.
class ExpansionTile : public QFrame {
    Q_OBJECT
public:
    ExpansionTile(const QString& iconName, const QString& title, const QString& subtitle,
                  QWidget* parent = nullptr, bool card = true);

    QVBoxLayout* content() const { return m_content; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    QWidget* header() const { return m_header; }

Q_SIGNALS:
    void expandedChanged(bool expanded);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_header;
    QLabel* m_chevron;
    QWidget* m_body;
    QVBoxLayout* m_content;
    bool m_expanded = false;
};

} // namespace vd
