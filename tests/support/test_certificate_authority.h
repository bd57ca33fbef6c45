#pragma once

#include <QByteArray>

namespace vd::test {

// A certificate authority made on the spot with OpenSSL, and a server certificate it signed for
// 127.0.0.1 and localhost: for TLS tests that must trust (or refuse) a root of their own.
struct TestCertificateAuthority {
    QByteArray caPem;        // the self-signed root
    QByteArray serverPem;    // the server's certificate, signed by the root
    QByteArray serverKeyPem; // the server's private key

    // Throws std::runtime_error when OpenSSL fails.
    static TestCertificateAuthority make();
};

} // namespace vd::test
