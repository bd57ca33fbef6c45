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
    // Fill and border; radius 12.
    void setColors(const QColor& fill, const QColor& border);

    // The title (medium title style, optionally with extras on its row) above the muted body.
    static QVBoxLayout* titleAndText(const QString& title, const QString& body, QWidget* parent,
                                     QHBoxLayout* titleRow = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace vd
