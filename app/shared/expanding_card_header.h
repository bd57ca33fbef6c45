#pragma once

#include <QToolButton>
#include <utility>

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
    // Plain labels set at the reading edge: `title` in the title face over a muted subtitle.
    std::pair<QLabel*, QLabel*> setReadingTexts(const QString& title, const QString& titleName,
                                                const QString& subtitleName);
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
