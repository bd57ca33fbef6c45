#pragma once

// The list a bundle reminder opens (every active hive, every flock): one row per record with when
// its work was last logged and a button that opens the logging form. It follows the database, so
// a row shows its new date as soon as the form saved.

#include "data/services/tasks/logged_target.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace vd {

struct Apis;
class Page;
class ProviderContainer;
class QueryStreamBase;
template <class T> class QueryStream;

class QuickTargetList : public QWidget {
    Q_OBJECT
public:
    using Row = LoggedTarget;
    // Asks the façade for the rows, following the file.
    using Query = std::function<std::shared_ptr<QueryStream<std::vector<Row>>>(const Apis& apis)>;
    using FormFactory = std::function<Page*(const QString& id)>;

    QuickTargetList(Query query, QString actionLabel, QString emptyText, FormFactory form,
                    ProviderContainer* container, QWidget* parent);
    ~QuickTargetList() override;

private:
    void showRows(const std::vector<Row>& rows);

    QString m_actionLabel;
    QString m_emptyText;
    FormFactory m_form;
    QVBoxLayout* m_rows;
    std::shared_ptr<QueryStreamBase> m_stream;
};

} // namespace vd
