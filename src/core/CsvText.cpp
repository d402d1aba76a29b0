/*
 * Builds the cells of the application's CSV output. field scans a text once and returns it
 * unchanged when it holds no comma, quote or line break; otherwise it blanks the line breaks and
 * quotes it. line applies field to each cell and joins the results.
 */
#include "core/CsvText.h"

namespace CsvText {

QString field(const QString& text) {
    bool quote = false;
    bool lineBreak = false;
    for (const QChar c : text) {
        if (c == u',' || c == u'"') quote = true;
        if (c == u'\r' || c == u'\n') lineBreak = true;
    }
    if (!quote && !lineBreak) return text;
    QString t = text;
    if (lineBreak) {
        // Pairs go first, so "\r\n" becomes one blank, not two.
        t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        t.replace(u'\r', u' ');
        t.replace(u'\n', u' ');
    }
    if (!quote) return t;
    t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    // a"b,c becomes "a""b,c".
    return u'"' + t + u'"';
}

QString line(const QStringList& fields) {
    QStringList cells;
    cells.reserve(fields.size());
    for (const QString& f : fields) cells << field(f);
    return cells.join(u',');
}

}  // namespace CsvText
