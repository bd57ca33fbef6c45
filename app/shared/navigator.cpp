#include "shared/navigator.h"

#include "shared/page.h"

#include <algorithm>

namespace vd {

namespace {
QPointer<Navigator>& rootNavigator() {
    static QPointer<Navigator> n;
    return n;
}
} // namespace

Navigator::Navigator(QWidget* parent)
    : QStackedWidget(parent) {}
Navigator::~Navigator() = default;

Navigator* Navigator::root() {
    return rootNavigator();
}
void Navigator::setRoot(Navigator* navigator) {
    rootNavigator() = navigator;
}

void Navigator::push(Page* page) {
    m_pages.push_back(page);
    addWidget(page);
    setCurrentWidget(page);
    refreshBackButtons();
    Q_EMIT pushed(page);
}

void Navigator::setRootPage(Page* page) {
    while (!m_pages.empty()) {
        Page* old = m_pages.back();
        m_pages.pop_back();
        removeWidget(old);
        old->deleteLater();
    }
    push(page);
}

void Navigator::replaceTop(Page* page) {
    if (!m_pages.empty()) {
        Page* old = m_pages.back();
        m_pages.pop_back();
        removeWidget(old);
        old->deleteLater();
    }
    push(page);
}

bool Navigator::pop() {
    if (m_pages.size() <= 1)
        return false;
    Page* old = m_pages.back();
    m_pages.pop_back();
    removeWidget(old);
    setCurrentWidget(m_pages.back());
    refreshBackButtons();
    Q_EMIT popped(old);
    old->deleteLater();
    return true;
}

std::vector<Page*> Navigator::takePagesAbove(Page* page) {
    const auto base = page ? std::find(m_pages.begin(), m_pages.end(), page) : m_pages.begin();
    if (base == m_pages.end())
        return {};
    std::vector<Page*> taken(base + 1, m_pages.end());
    m_pages.erase(base + 1, m_pages.end());
    for (Page* p : taken) {
        removeWidget(p);
        // Out of this navigator's children, or it would delete them with itself.
        p->hide();
        p->setParent(nullptr);
    }
    if (!m_pages.empty())
        setCurrentWidget(m_pages.back());
    refreshBackButtons();
    return taken;
}

void Navigator::popToRoot() {
    while (pop()) {
    }
}

void Navigator::refreshBackButtons() {
    for (Page* p : m_pages)
        p->setNavigator(this);
}

} // namespace vd
