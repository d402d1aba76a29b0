/*
 * Converts link bytes to text and back through Qt's CP932 codec. A new decoder or encoder is built
 * on each call, so no conversion state carries over between calls.
 */
#include "link/SystemCodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace SystemCodePage {

QString ToText(const QByteArray& bytes) {
    QStringDecoder decoder("CP932");
    return decoder.decode(bytes);
}

QByteArray ToBytes(const QString& text) {
    QStringEncoder encoder("CP932");
    return encoder.encode(text);
}

bool IsAvailable() {
    QStringDecoder decoder("CP932");
    QStringEncoder encoder("CP932");
    return decoder.isValid() && encoder.isValid();
}

}  // namespace SystemCodePage
