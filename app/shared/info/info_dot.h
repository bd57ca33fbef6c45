#pragma once

// A small "i" beside a figure; a click opens the info sheet with the dot's title, body and
// sources. Usage: row->addWidget(new InfoDot(tr("Honey"), bodyText, {}, this));

#include "shared/info/info_sheet.h"

#include <QAbstractButton>

namespace vd {

class InfoDot : public QAbstractButton {
    Q_OBJECT
public:
    InfoDot(QString title, QString body, std::vector<InfoSource> sources = {}, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    const QString& title() const { return m_title; }
    const QString& body() const { return m_body; }
    const std::vector<InfoSource>& sources() const { return m_sources; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_title;
    QString m_body;
    std::vector<InfoSource> m_sources;
    bool m_hovered = false;
};

} // namespace vd
