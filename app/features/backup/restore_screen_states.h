#pragma once

#include <QStackedWidget>

class QVBoxLayout;

namespace vd {

class ErrorBox;

// The body of the restore screens: a centred progress ring while they read, the reason in an
// error box with "Retry" when the read failed, else their column of content (at most 720 px wide,
// 96 px free below its end).
class RestoreScreenStates : public QStackedWidget {
    Q_OBJECT
public:
    explicit RestoreScreenStates(QWidget* parent, const QString& namePrefix);

    void showLoading();
    void showFailure(const QString& text);
    // Shows the column, emptied first when `clear`.
    QVBoxLayout* showContent(bool clear = true);
    QVBoxLayout* column() const { return m_column; }
    QWidget* content() const;
    bool isShowingContent() const;

Q_SIGNALS:
    void retryRequested();

private:
    ErrorBox* m_error = nullptr;
    QVBoxLayout* m_column = nullptr;
};

} // namespace vd
