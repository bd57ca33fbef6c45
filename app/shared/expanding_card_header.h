#pragma once

#include <QToolButton>

class QLabel;
class QVBoxLayout;

namespace vd {

// The tappable head of a card that folds open: its icon, a title over a subtitle, and a chevron at
// the far end that points up while the card is open. The labels inside let taps through.
//
//     m_header = new ExpandingCardHeader(QStringLiteral("kitchen"), QStringLiteral("harvestUseHeader"),
//     this); m_header->setTexts(typeLabel(..., m_header), typeLabel(..., m_header)); connect(m_header,
//     &QToolButton::clicked, this, [this] { setExpanded(!isExpanded()); });
class ExpandingCardHeader : public QToolButton {
    Q_OBJECT
public:
    ExpandingCardHeader(const QString& iconName, const QString& objectName, QWidget* parent);

    // The title over the subtitle; both made with this header as their parent.
    void setTexts(QLabel* title, QLabel* subtitle);
    // At least as high as its row of labels asks.
    void holdRowHeight();
    void showExpanded(bool expanded);
    QLabel* icon() const { return m_icon; }

private:
    QLabel* m_icon;
    QVBoxLayout* m_texts;
    QLabel* m_chevron;
};

} // namespace vd
