#pragma once

#include "data/api/result.h"

#include <QAbstractListModel>
#include <QFuture>
#include <functional>
#include <vector>

namespace vd {

// A list read one window at a time: each answer's rows go at the end, a window shorter than asked
// for is the last, and an answer asked for before the rows were started over is dropped. The
// lists do not follow later writes: the rows read stay until they are set again.
class WindowedListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    bool isAtEnd() const { return m_atEnd; }
    bool isBusy() const { return m_busy; }

Q_SIGNALS:
    // After every window that landed.
    void settled();
    void failed(const Failure& failure);

protected:
    // Drops what is being read; `atEnd`: whether the rows as they are now are the whole list.
    void startOver(bool atEnd) {
        ++m_generation;
        m_atEnd = atEnd;
        m_busy = false;
    }

    // Appends the rows `answer` brings to `rows` (the model's own) once it lands; `landed` runs
    // after they are in and before settled().
    template <class Row>
    void appendWindow(QFuture<Result<std::vector<Row>>> answer, std::vector<Row>& rows, int window,
                      std::function<void()> landed = {}) {
        m_busy = true;
        const quint64 generation = m_generation;
        answer.then(this, [this, generation, &rows, window,
                           landed = std::move(landed)](const Result<std::vector<Row>>& result) {
            if (generation != m_generation)
                return;
            m_busy = false;
            if (!result.ok()) {
                Q_EMIT failed(result.failure());
                return;
            }
            const std::vector<Row>& more = result.value();
            m_atEnd = int(more.size()) < window;
            if (!more.empty()) {
                const int first = int(rows.size());
                beginInsertRows({}, first, first + int(more.size()) - 1);
                rows.insert(rows.end(), more.begin(), more.end());
                endInsertRows();
            }
            if (landed)
                landed();
            Q_EMIT settled();
        });
    }

private:
    bool m_atEnd = false;
    bool m_busy = false;
    quint64 m_generation = 0;
};

} // namespace vd
