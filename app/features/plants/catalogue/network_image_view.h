#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

class QNetworkAccessManager;
class QNetworkReply;

namespace vd {

// A picture from the web, fetched through a disk cache and drawn to fill the view (cropped to
// keep its shape). Only http and https addresses are fetched; a body over the size cap, an image
// too large to decode or anything that is not an image shows the crossed-out placeholder.
class NetworkImageView : public QWidget {
    Q_OBJECT
public:
    enum class State { empty, loading, ready, failed };
    static constexpr qint64 kMaxBytes = 8 * 1024 * 1024;
    static constexpr int kDecodeLimitMiB = 64;

    explicit NetworkImageView(QWidget* parent = nullptr);
    ~NetworkImageView() override;

    // `decodeWidth` is the pixel width to decode at (see decodeWidthFor).
    void setUrl(const QString& url, int decodeWidth);
    State state() const { return m_state; }
    // The shared fetcher, with its disk cache; tests may point the cache elsewhere.
    static QNetworkAccessManager& network();

Q_SIGNALS:
    void settled();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void finish(QNetworkReply* reply);
    void setState(State state);

    State m_state = State::empty;
    QImage m_image;
    int m_decodeWidth = 0;
    QPointer<QNetworkReply> m_reply;
    int m_spin = 0;
};

} // namespace vd
