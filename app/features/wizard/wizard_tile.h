#pragma once

#include <QFrame>
#include <functional>

class QHBoxLayout;
class QVBoxLayout;

namespace vd {

// A card of a wizard choice: a click anywhere on it runs onTap.
class WizardTile : public QFrame {
    Q_OBJECT
public:
    WizardTile(QWidget* parent, const char* objectName);
    std::function<void()> onTap;
    // A chosen tile is drawn in the brand's container colour with a brand border (see the theme).
    void setSelected(bool selected);

    // The title (medium title style, optionally with extras on its row) above the muted body.
    static QVBoxLayout* titleAndText(const QString& title, const QString& body, QWidget* parent,
                                     QHBoxLayout* titleRow = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace vd
