/*
 * Checks each argument with its own decoder, so an error in one cannot mark the next; a null argv
 * or null entry ends the list early.
 */
#include "command_line_arguments.h"

#include <QStringDecoder>

std::vector<QByteArray> commandLineArgumentsUtf8(int argc, const char* const* argv) {
    std::vector<QByteArray> arguments;
    for (int i = 1; i < argc && argv && argv[i]; ++i) {
        const QByteArray raw(argv[i]);
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(raw);
        arguments.push_back(decoder.hasError() ? QByteArray("") : text.toUtf8());
    }
    return arguments;
}
