#include "core/SystemCodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <memory>

namespace SystemCodePage {
namespace {

// Characters that the host's converter does not take although CP932 has a
// form for them: the JIS forms, which Japanese input methods give, of
// characters the code page keeps only as their full-width forms.
struct Fold {
    char16_t from;
    char16_t to;
};
constexpr Fold FOLDS[] = {
    {u'\u301C', u'\uFF5E'},  // wave dash
    {u'\u2016', u'\u2225'},  // double vertical line
    {u'\u2212', u'\uFF0D'},  // minus sign
    {u'\u00A2', u'\uFFE0'},  // cent sign
    {u'\u00A3', u'\uFFE1'},  // pound sign
    {u'\u00AC', u'\uFFE2'},  // not sign
};

QStringView folded(QStringView c) {
    if (c.size() == 1)
        for (const Fold& f : FOLDS)
            if (c.front() == QChar(f.from)) return QStringView(&f.to, 1);
    return c;
}

// Walks the text one character (one or two code units) at a time, handing
// each to `take` with its bytes, or with empty bytes when the code page has
// none for it.
template <typename Take>
void eachCharacter(const QString& text, Take take) {
    auto encoder = std::make_unique<QStringEncoder>("CP932");
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
                ? 2
                : 1;
        const QStringView character = QStringView(text).sliced(i, length);
        // Half of a pair has no character at all; the converter would wait
        // for the other half and blame the next character.
        if (length == 1 && character.front().isSurrogate()) {
            take(character, QByteArray());
            ++i;
            continue;
        }
        QByteArray bytes = encoder->encode(folded(character));
        if (encoder->hasError()) {
            bytes.clear();
            // The error stays with the converter: the next character gets a
            // fresh one.
            encoder = std::make_unique<QStringEncoder>("CP932");
        }
        take(character, bytes);
        i += length;
    }
}

}  // namespace

QString toText(const QByteArray& bytes) {
    QStringDecoder decoder("CP932");
    return decoder.decode(bytes);
}

QByteArray toBytes(const QString& text, QString* unheld) {
    QStringEncoder encoder("CP932");
    QByteArray whole = encoder.encode(text);
    const bool surrogates =
        std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSurrogate(); });
    if (!encoder.hasError() && !surrogates) return whole;
    // Rare: only a text with a character the converter refuses comes here.
    QByteArray out;
    out.reserve(whole.size());
    eachCharacter(text, [&](QStringView character, const QByteArray& bytes) {
        if (!bytes.isEmpty()) {
            out.append(bytes);
            return;
        }
        out.append('?');
        if (unheld && !unheld->contains(character)) unheld->append(character);
    });
    return out;
}

QString unheldCharacters(const QString& text) {
    QString unheld;
    toBytes(text, &unheld);
    return unheld;
}

bool isAvailable() {
    QStringDecoder decoder("CP932");
    QStringEncoder encoder("CP932");
    return decoder.isValid() && encoder.isValid();
}

}  // namespace SystemCodePage
