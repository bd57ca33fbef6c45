#pragma once

#include <QPointer>
#include <QStackedWidget>
#include <vector>

namespace vd {

class Page;

// A stack of pages: the top one is shown. The application has one root navigator; each home
// tab may hold its own.
class Navigator : public QStackedWidget {
    Q_OBJECT
public:
    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    // The application's root navigator, for code without a view of its own.
    static Navigator* root();
    static void setRoot(Navigator* navigator);

    // Shows the page on top; the navigator takes ownership.
    void push(Page* page);
    // Replaces the whole stack with one page.
    void setRootPage(Page* page);
    // Replaces the top page.
    void replaceTop(Page* page);
    // Removes and deletes the top page; false when only the root page is left.
    bool pop();
    void popToRoot();
    // Takes the pages above `page` (all but the root page when it is null) off the stack without
    // closing them, bottom first: the caller owns them, to push them on another navigator with
    // what they hold (the home shell's change of layout). Nothing when `page` is not here.
    std::vector<Page*> takePagesAbove(Page* page = nullptr);
    bool canPop() const { return depth() > 1; }
    int depth() const { return static_cast<int>(m_pages.size()); }
    Page* top() const { return m_pages.empty() ? nullptr : m_pages.back(); }

Q_SIGNALS:
    void pushed(Page* page);
    void popped(Page* page);

private:
    void refreshBackButtons();
    std::vector<Page*> m_pages;
};

} // namespace vd
