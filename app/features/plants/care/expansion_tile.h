#pragma once

#include <QFrame>
#include <functional>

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
    // The widget `content()` lays out: what goes into the column is best made on it, since moving
    // a built widget to another parent makes its labels measure their text afresh.
    QWidget* body() const { return m_body; }
    // Fills the content column when the tile first opens, rather than at once: what stays folded
    // away is then never built or measured.
    void setContentBuilder(std::function<void()> build);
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
    std::function<void()> m_build;
    bool m_expanded = false;
};

} // namespace vd
