#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

namespace vd {

// One note line of an irrigation unit's advice: a small icon and the text in small italic type,
// both in the given colour.
class ContextNote : public QWidget {
    Q_OBJECT
public:
    ContextNote(const QString& icon, const QString& text, const QColor& color, QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const;

private:
    QLabel* m_text;
};

} // namespace vd
