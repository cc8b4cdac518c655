/*
 * Turns the bytes of an update list into entries and reads and writes the fixed date forms. lees
 * checks the root, then hands each child element to leesVermelding, which fills one entry from its
 * attributes and child texts. Entries are collected in a local list and copied into the caller's
 * list only after every entry and the rest of the document have read without error, so a refused
 * list leaves the caller's list untouched. Reader failures become sentences through xmlReden;
 * entry mistakes carry their own reason.
 */
#include "update/UpdateFormaat.h"

#include "core/Tekst.h"
#include "update/TUpdateLijst.h"

#include <QXmlStreamReader>

namespace UpdateFormaat {

namespace {

// The digits at 1-based positions [van, van+lengte) as a number; -1 when they are not all digits.
int getal(const QString &tekst, int van, int lengte)
{
    // Too short a text answers -1. For "2015-3-01", positions 6-7 hold "3-", and the '-' also
    // gives -1.
    if (tekst.size() < van - 1 + lengte)
        return -1;
    int n = 0;
    for (int i = van - 1; i < van - 1 + lengte; ++i) {
        const QChar c = tekst.at(i);
        // The range check keeps out other scripts' digits, which digitValue alone would accept.
        if (c < u'0' || c > u'9')
            return -1;
        // The callers read at most four digits, so n stays below 10000.
        n = n * 10 + c.digitValue();
    }
    return n;
}

// The reader's failure in words for the user; its own English words follow as detail.
QString xmlReden(const QXmlStreamReader &xml)
{
    QString zin;
    switch (xml.error()) {
    case QXmlStreamReader::PrematureEndOfDocumentError:
        zin = QStringLiteral("het bestand houdt na regel %1 halverwege op; het is waarschijnlijk niet helemaal "
                             "overgekomen").arg(xml.lineNumber());
        break;
    case QXmlStreamReader::NotWellFormedError:
        zin = QStringLiteral("het bestand is geen geldige XML (regel %1, kolom %2)")
                  .arg(xml.lineNumber()).arg(xml.columnNumber());
        break;
    case QXmlStreamReader::UnexpectedElementError:
        zin = QStringLiteral("op regel %1 staat een onverwacht element").arg(xml.lineNumber());
        break;
    case QXmlStreamReader::CustomError:
        return xml.errorString(); // our own words
    case QXmlStreamReader::NoError:
        return {};
    }
    return Tekst::metDetail(zin, QStringLiteral("de XML-lezer"), xml.errorString());
}

QString ontbreekt(const QString &wat) { return QStringLiteral("'%1' ontbreekt").arg(wat); }

// One entry element; the reader stands on its start element and ends on its end element.
bool leesVermelding(QXmlStreamReader &xml, TUpdate &u, QString &reden)
{
    // Taken before the loop, because readNextStartElement moves the reader off this start element
    // and its attributes.
    const QXmlStreamAttributes attr = xml.attributes();
    if (!attr.hasAttribute(QStringLiteral("produkt"))) {
        reden = ontbreekt(QStringLiteral("produkt"));
        return false;
    }
    if (!attr.hasAttribute(QStringLiteral("module"))) {
        reden = ontbreekt(QStringLiteral("module"));
        return false;
    }
    u.Produkt = attr.value(QStringLiteral("produkt")).toString();
    u.Module = attr.value(QStringLiteral("module")).toString();
    if (attr.hasAttribute(QStringLiteral("belastingjaar"))) {
        bool ok = false;
        const uint jaar = attr.value(QStringLiteral("belastingjaar")).toString().trimmed().toUInt(&ok);
        // Above 65535 is refused rather than wrapped by the quint16 cast: "70000" would otherwise
        // become 4464.
        if (!ok || jaar > 65535) {
            reden = QStringLiteral("'belastingjaar' is geen jaartal");
            return false;
        }
        u.Belastingjaar = quint16(jaar);
    }

    bool heeftDatum = false, heeftReden = false;
    // Answers false on the entry's own end element, which leaves the reader where lees expects it.
    while (xml.readNextStartElement()) {
        const QString naam = xml.name().toString();
        // Nested children are folded into the text instead of failing; the reader ends on this
        // child's end element.
        const QString tekst = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        // reden stays empty here; lees sees hasError and uses the reader's reason instead.
        if (xml.hasError())
            return false;
        if (naam == u"verschenenOp") {
            u.Verschijningsdatum = leesDatumTijd(tekst.trimmed());
            if (!u.Verschijningsdatum.isValid()) {
                reden = QStringLiteral("'verschenenOp' is geen geldige datum: %1").arg(tekst.trimmed());
                return false;
            }
            heeftDatum = true;
        } else if (naam == u"reden") {
            // A note is a few lines for a dialog; a list that holds megabytes there (a mistake
            // on the server, or worse) is shown cut, not whole.
            constexpr qsizetype MaxReden = 4000;
            // Stored with Windows line breaks; the reader has already folded every break to "\n".
            u.Reden = tekst.size() > MaxReden
                ? tekst.left(MaxReden) + QStringLiteral("…\n(De rest van de toelichting is weggelaten.)")
                : tekst;
            // Done after the cut, so the added notice's break also becomes "\r\n". The 4000 limit
            // is counted before the conversion.
            u.Reden.replace(u'\n', QStringLiteral("\r\n"));
            heeftReden = true;
        } else if (naam == u"bestemming") {
            u.Bestemming = tekst;
        } else if (naam == u"ftpBronMap") {
            u.FtpBronMap = tekst;
        } else if (naam == u"bron") {
            u.Bron = tekst;
        } else if (naam == u"md5Hash") {
            u.MD5Hash = tekst;
        } else if (naam == u"omvang") {
            bool ok = false;
            u.Omvang = tekst.trimmed().toLongLong(&ok);
            if (!ok) {
                reden = QStringLiteral("'omvang' is geen getal");
                return false;
            }
        } else if (naam == u"verplichtAlsVersieOuderDan") {
            u.VerplichtAlsGeinstalleerdeVersieOuderIsDan = leesDatumTijd(tekst.trimmed());
            if (!u.VerplichtAlsGeinstalleerdeVersieOuderIsDan.isValid()) {
                reden = QStringLiteral("'verplichtAlsVersieOuderDan' is geen geldige datum: %1").arg(tekst.trimmed());
                return false;
            }
        }
        // Other elements are left for later versions of the list.
    }
    // Checked only after the loop, so children may come in any order. A repeated child simply
    // overwrites the earlier one.
    if (!heeftDatum) {
        reden = ontbreekt(QStringLiteral("verschenenOp"));
        return false;
    }
    if (!heeftReden) {
        reden = ontbreekt(QStringLiteral("reden"));
        return false;
    }
    return true;
}

} // namespace

QDateTime leesDatumTijd(const QString &tekst)
{
    // Fixed positions, separators unchecked: "2015-03-01T12:30:00" gives 2015, 3, 1, and
    // "2015x03x01" reads the same.
    const int jaar = getal(tekst, 1, 4), maand = getal(tekst, 6, 2), dag = getal(tekst, 9, 2);
    const QDate datum(jaar, maand, dag);
    // QDate accepts negative years, so the -1 from an unreadable year must be refused here.
    if (jaar < 1 || !datum.isValid())
        return {};
    QTime tijd(0, 0);
    // Any text longer than 10 characters must carry a full time. "2015-03-01 " (11 characters)
    // answers null. Characters past position 19, such as a zone, are ignored.
    if (tekst.size() > 10) {
        tijd = QTime(getal(tekst, 12, 2), getal(tekst, 15, 2), getal(tekst, 18, 2));
        if (!tijd.isValid())
            return {};
    }
    return QDateTime(datum, tijd);
}

QString schrijfDatumTijd(const QDateTime &moment)
{
    // No zone is written, matching the reader, which looks no further than position 19.
    return moment.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
}

QString schrijfDatum(const QDate &datum) { return datum.toString(QStringLiteral("yyyy-MM-dd")); }

bool lees(const QByteArray &inhoud, TUpdateLijst *lijst, QString &reden)
{
    QXmlStreamReader xml(inhoud);
    if (!xml.readNextStartElement()) {
        // Content that is blank, or that failed without any error, is reported as empty. Otherwise
        // the reader's own failure is reported.
        reden = xml.hasError() && !inhoud.trimmed().isEmpty() ? xmlReden(xml) : QStringLiteral("het bestand is leeg");
        return false;
    }
    if (xml.name() != u"quiraUpdateInfo") {
        reden = QStringLiteral("het hoofdelement is '%1' in plaats van 'quiraUpdateInfo'").arg(xml.name().toString());
        return false;
    }
    TUpdateLijst gelezen;
    int nummer = 0;
    while (xml.readNextStartElement()) {
        // 1-based for the message, for example "vermelding 3: 'reden' ontbreekt".
        ++nummer;
        QString waarom;
        if (!leesVermelding(xml, gelezen.Toevoegen(), waarom)) {
            // A reader error wins, because waarom is empty then.
            reden = QStringLiteral("vermelding %1: %2").arg(nummer).arg(xml.hasError() ? xmlReden(xml) : waarom);
            return false;
        }
    }
    // Reading to the very end also catches a file cut off after its last complete entry.
    while (!xml.atEnd() && !xml.hasError())
        xml.readNext();
    if (xml.hasError()) {
        reden = xmlReden(xml);
        return false;
    }
    // A null lijst only checks. Nothing already in lijst is cleared here; each read entry is
    // copied into a new one.
    if (lijst) {
        for (int i = 0; i < gelezen.AantalUpdates(); ++i)
            lijst->Toevoegen() = gelezen.GetItem(i);
    }
    return true;
}

} // namespace UpdateFormaat
