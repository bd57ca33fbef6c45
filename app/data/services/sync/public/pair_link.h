#pragma once

#include <QString>
#include <optional>

namespace vd {

// The parts of a pairing link, "verdamira://pair?ip=<address>&port=<port>&code=<6 characters>",
// which a receiving installation shows (as a QR code) while it waits for data.
struct ParsedPair {
    QString ip;
    int port = 0;
    QString code;
    friend bool operator==(const ParsedPair&, const ParsedPair&) = default;
};

// "verdamira://pair?ip=<host>&port=<port>&code=<code>", the values encoded as query values.
QString buildPairUri(const QString& code, const QString& host, int port);

// The pairing link in the text (trimmed), or nothing: scheme "verdamira", host "pair", a
// non-empty "ip", a "port" from 1 to 65535 and a "code" of exactly six characters.
std::optional<ParsedPair> parsePairUri(const QString& text);

// Whether a pairing address may be sent to: a private, link-local or loopback IP address
// literal (a receiver on the local network). Host names and public addresses are refused, so a
// link from outside cannot make this installation send the user's data across the internet.
bool isLocalNetworkAddress(const QString& ip);

// Where a pairing link sends to, as the sender reads the address: "10.0.0.1:8765" for a link
// whose address is written "012.0.0.1", "[fe80::1]:8765" for an IPv6 address. The text of the
// link itself when it is no address literal.
QString pairTargetText(const ParsedPair& pair);

} // namespace vd
