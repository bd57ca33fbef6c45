#include "keychain_secret_store.h"

#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QMetaObject>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <qt6keychain/keychain.h>

namespace {
const QString kService = QStringLiteral("Verdamira");
// Long enough for the user to unlock the keyring when it asks; then the call gives up.
constexpr int kAnswerTimeoutMs = 120000;

struct Answer {
    QMutex mutex;
    QWaitCondition ready;
    bool done = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
};

// Starts the job made by `make` on the store's thread and waits for its answer.
template <class MakeJob> std::shared_ptr<Answer> runOn(QObject* worker, MakeJob make) {
    auto answer = std::make_shared<Answer>();
    QMetaObject::invokeMethod(
        worker,
        [worker, make, answer] {
            QKeychain::Job* job = make(worker);
            job->setAutoDelete(true);
            job->setInsecureFallback(false);
            QObject::connect(job, &QKeychain::Job::finished, worker, [answer](QKeychain::Job* finished) {
                QMutexLocker lock(&answer->mutex);
                answer->error = finished->error();
                if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(finished))
                    answer->text = read->textData();
                answer->done = true;
                answer->ready.wakeAll();
            });
            job->start();
        },
        Qt::QueuedConnection);
    QMutexLocker lock(&answer->mutex);
    const QDeadlineTimer deadline(kAnswerTimeoutMs);
    while (!answer->done)
        if (!answer->ready.wait(&answer->mutex, deadline))
            break;
    return answer;
}

bool answered(const Answer& answer) {
    return answer.done;
}
} // namespace

KeychainSecretStore::KeychainSecretStore(QDBusConnection bus)
    : m_bus(std::move(bus))
    , m_thread(std::make_unique<QThread>())
    , m_worker(new QObject) {
    m_thread->setObjectName(QStringLiteral("keychain"));
    m_worker->moveToThread(m_thread.get());
    QObject::connect(m_thread.get(), &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start();
}

KeychainSecretStore::~KeychainSecretStore() {
    m_thread->quit();
    m_thread->wait();
}

bool KeychainSecretStore::isAvailable() {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    if (!m_bus.isConnected() || !m_bus.interface())
        return false;
    static const QStringList kServices{
        QStringLiteral("org.freedesktop.secrets"), QStringLiteral("org.kde.kwalletd6"),
        QStringLiteral("org.kde.kwalletd5"), QStringLiteral("org.kde.kwalletd")};
    QDBusConnectionInterface* bus = m_bus.interface();
    for (const QString& service : kServices)
        if (bus->isServiceRegistered(service).value())
            return true;
    const QStringList startable = bus->activatableServiceNames().value();
    for (const QString& service : kServices)
        if (startable.contains(service))
            return true;
    return false;
#else
    return true;
#endif
}

vd::SecretLookup KeychainSecretStore::read(const QString& key) {
    const auto answer = runOn(m_worker, [key](QObject* parent) {
        auto* job = new QKeychain::ReadPasswordJob(kService, parent);
        job->setKey(key);
        return job;
    });
    QMutexLocker lock(&answer->mutex);
    if (!answered(*answer))
        return vd::SecretLookup::failed();
    if (answer->error == QKeychain::EntryNotFound)
        return vd::SecretLookup::missing();
    if (answer->error != QKeychain::NoError)
        return vd::SecretLookup::failed();
    return vd::SecretLookup::found(answer->text);
}

bool KeychainSecretStore::write(const QString& key, const QString& value) {
    const auto answer = runOn(m_worker, [key, value](QObject* parent) {
        auto* job = new QKeychain::WritePasswordJob(kService, parent);
        job->setKey(key);
        job->setTextData(value);
        return job;
    });
    QMutexLocker lock(&answer->mutex);
    return answered(*answer) && answer->error == QKeychain::NoError;
}

bool KeychainSecretStore::remove(const QString& key) {
    const auto answer = runOn(m_worker, [key](QObject* parent) {
        auto* job = new QKeychain::DeletePasswordJob(kService, parent);
        job->setKey(key);
        return job;
    });
    QMutexLocker lock(&answer->mutex);
    return answered(*answer) &&
           (answer->error == QKeychain::NoError || answer->error == QKeychain::EntryNotFound);
}
