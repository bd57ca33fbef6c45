#pragma once

#include "shared/surface_role.h"

#include <QFrame>
#include <QString>

class QLabel;
class QVBoxLayout;

namespace vd {

// A rounded card on the surface: the frame every dashboard and insights card draws in.
class DashboardCard : public QFrame {
    Q_OBJECT
public:
    explicit DashboardCard(QWidget* parent = nullptr);
    // The card's background role (a container by default).
    void setSurface(SurfaceRole role);
    // Makes the whole card react to clicks (with a pointing cursor); emits clicked().
    void setClickable(bool clickable);
    QVBoxLayout* content() const { return m_content; }

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QVBoxLayout* m_content;
    bool m_clickable = false;
};

// A section card: its title in small capitals in the primary colour, the content below.
class SectionCard : public DashboardCard {
    Q_OBJECT
public:
    explicit SectionCard(const QString& title, QWidget* parent = nullptr);
    void setTitle(const QString& title);
    QLabel* titleLabel() const { return m_title; }

private:
    QLabel* m_title;
};

// A figure: its value large over its label small and muted.
class StatTile : public QWidget {
    Q_OBJECT
public:
    explicit StatTile(QWidget* parent = nullptr);
    void set(const QString& label, const QString& value, const QColor& valueColor = {});
    QString value() const;
    QString label() const;

private:
    QLabel* m_value;
    QLabel* m_label;
};

} // namespace vd
