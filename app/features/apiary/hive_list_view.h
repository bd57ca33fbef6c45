#pragma once

#include <QListView>

class QScrollArea;

namespace vd {

class HiveListModel;

// The hive list's view, laid into a page that scrolls as a whole: it takes the height of its rows
// (so it never scrolls on its own), keeps the current card in sight of that page, and opens a card
// on a click or on Enter or Space.
class HiveListView : public QListView {
    Q_OBJECT
public:
    explicit HiveListView(QWidget* parent = nullptr);
    void setHiveModel(HiveListModel* model);
    // The page's scroll area the current card is kept in sight of.
    void setPageScroll(QScrollArea* scroll) { m_pageScroll = scroll; }
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

Q_SIGNALS:
    void hiveOpened(const QString& hiveId);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fitRows();
    void openAt(const QModelIndex& index);
    HiveListModel* m_model = nullptr;
    QScrollArea* m_pageScroll = nullptr;
};

} // namespace vd
