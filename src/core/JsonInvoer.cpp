/*
 * Reads one JSON object from a caller. The toolkit parser checks the syntax and that the top is an
 * object; then a separate scan of the raw bytes looks for a key repeated within one object, which
 * the parsed object would not show. The scan keeps a stack of open objects and arrays, each with
 * the keys seen so far and the path used to name a duplicate. Every failure comes back as one
 * Dutch line.
 */
#include "core/JsonInvoer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QSet>

namespace JsonInvoer {

namespace {

// The text of a JSON string token (quotes included) as a QString, escapes resolved.
QString tekstVan(const QByteArray &token)
{
    // Without a backslash, the bytes between the quotes are the text itself; otherwise the token
    // is wrapped in an array so the toolkit parser resolves the escapes.
    if (!token.contains('\\'))
        return QString::fromUtf8(token.mid(1, token.size() - 2));
    const QJsonDocument d = QJsonDocument::fromJson('[' + token + ']');
    return d.array().at(0).toString();
}

// One open object or array during the scan.
struct Niveau {
    bool object;          // an object (keys) or an array (indexes)
    QSet<QString> sleutels;
    QString pad;          // the path of this object or array
    QString laatste;      // the key (object) of the value being read
    int index = -1;       // the index (array) of the value being read
    // True when the next string in an object is a key: after the opening brace and after each
    // comma; a string after the colon is a value and is passed over.
    bool verwachtSleutel = false;
};

// A key joins its object's path with a dot, and a top-level key has no prefix; an array index goes
// in brackets, so path "A" at index 2 gives "A[2]".
QString kindPad(const Niveau &n)
{
    if (n.object)
        return n.pad.isEmpty() ? n.laatste : n.pad + u'.' + n.laatste;
    return n.pad + QStringLiteral("[%1]").arg(n.index);
}

} // namespace

QString dubbeleSleutel(const QByteArray &tekst)
{
    QList<Niveau> stapel;
    const qsizetype n = tekst.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = tekst.at(i);
        switch (c) {
        case '{':
        case '[': {
            // A new level takes the path of the slot its parent is reading, so nested paths build
            // up level by level.
            QString pad = stapel.isEmpty() ? QString() : kindPad(stapel.last());
            // An array starts at index 0, and an object starts out expecting a key.
            Niveau nieuw{c == '{', {}, pad, {}, c == '[' ? 0 : -1, c == '{'};
            stapel.append(nieuw);
            break;
        }
        case '}':
        case ']':
            if (!stapel.isEmpty())
                stapel.removeLast();
            break;
        case ',':
            if (!stapel.isEmpty()) {
                Niveau &top = stapel.last();
                if (top.object)
                    top.verwachtSleutel = true;
                else
                    ++top.index;
            }
            break;
        case '"': {
            qsizetype j = i + 1;
            // An escaped character is stepped over, so \" does not end the string; braces and
            // commas inside a string are skipped because i jumps to the closing quote.
            while (j < n && tekst.at(j) != '"')
                j += tekst.at(j) == '\\' ? 2 : 1;
            const QByteArray token = tekst.mid(i, j - i + 1);
            i = j;
            if (!stapel.isEmpty() && stapel.last().object && stapel.last().verwachtSleutel) {
                Niveau &top = stapel.last();
                top.verwachtSleutel = false;
                top.laatste = tekstVan(token);
                // The first repeat ends the scan at once with its path: {"a":{"b":1,"b":2}} gives
                // "a.b".
                if (top.sleutels.contains(top.laatste))
                    return kindPad(top);
                top.sleutels.insert(top.laatste);
            }
            break;
        }
        default:
            break;
        }
    }
    return {};
}

namespace {

// The parser's reasons in words a user of the command line reads.
QString reden(QJsonParseError::ParseError fout)
{
    switch (fout) {
    case QJsonParseError::UnterminatedObject: return QStringLiteral("een object is niet afgesloten met }");
    case QJsonParseError::MissingNameSeparator: return QStringLiteral("na een sleutel ontbreekt de dubbele punt");
    case QJsonParseError::UnterminatedArray: return QStringLiteral("een lijst is niet afgesloten met ]");
    case QJsonParseError::MissingValueSeparator: return QStringLiteral("tussen twee waarden ontbreekt een komma");
    case QJsonParseError::IllegalValue: return QStringLiteral("een waarde is geen getal, tekst, true, false of null");
    case QJsonParseError::TerminationByNumber: return QStringLiteral("de invoer houdt midden in een getal op");
    case QJsonParseError::IllegalNumber: return QStringLiteral("een getal is ongeldig");
    case QJsonParseError::IllegalEscapeSequence: return QStringLiteral("een tekst bevat een ongeldige \\-code");
    case QJsonParseError::IllegalUTF8String: return QStringLiteral("een tekst is geen geldige UTF-8");
    case QJsonParseError::UnterminatedString: return QStringLiteral("een tekst is niet afgesloten met \"");
    case QJsonParseError::MissingObject: return QStringLiteral("een object verwacht");
    case QJsonParseError::DeepNesting: return QStringLiteral("de invoer is te diep genest");
    case QJsonParseError::DocumentTooLarge: return QStringLiteral("de invoer is te groot");
    case QJsonParseError::GarbageAtEnd: return QStringLiteral("na het object staat nog tekst");
    case QJsonParseError::NoError: break;
    }
    return QStringLiteral("onbekende fout");
}

} // namespace

bool leesObject(const QByteArray &tekst, QJsonObject &uit, QString &fout)
{
    QJsonParseError parseFout;
    const QJsonDocument doc = QJsonDocument::fromJson(tekst, &parseFout);
    if (parseFout.error != QJsonParseError::NoError) {
        fout = QStringLiteral("ongeldige JSON: %1 (positie %2)").arg(reden(parseFout.error)).arg(parseFout.offset);
        return false;
    }
    if (!doc.isObject()) {
        fout = QStringLiteral("ongeldige JSON: een object verwacht");
        return false;
    }
    const QString dubbel = dubbeleSleutel(tekst);
    if (!dubbel.isEmpty()) {
        fout = QStringLiteral("ongeldige JSON: de sleutel %1 komt twee keer voor").arg(dubbel);
        return false;
    }
    uit = doc.object();
    return true;
}

} // namespace JsonInvoer
