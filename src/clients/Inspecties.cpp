/*
 * Reads the office list that ships with the program and turns it into text lines, picker rows or
 * one office's correspondence address. Every reader goes through leesRegels, which decodes the
 * whole file at once and splits it into lines; the picker list and the lookup then walk those
 * lines, skipping blank ones and the header. Field access is by position through veld, and numbers
 * are compared as integers, not as text. Failures are reported through the Meldingen passed in,
 * with one message per call.
 */
#include "clients/Inspecties.h"

#include "core/Meldingen.h"
#include "core/ProgrammaBestanden.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

namespace {

const QString NietGevonden = QStringLiteral("Inspectiebestand niet gevonden");
const QString GeenNummer = QStringLiteral("Er is geen geldig inspectienummer opgegeven.");
const QString FoutBijOphalen = QStringLiteral("Er is iets fout gegaan bij het ophalen van de inspectie-gegevens.");
const QString LeegBestand = QStringLiteral(
    "Het inspectiebestand bevat geen kantoren; de gegevens van de inspectie kunnen niet worden opgehaald.");
// The fourth field of an office's second line holds this text when that line is its correspondence
// address.
const QString Correspondentie = QStringLiteral("16");

// The characters 0x80..0x9F of Windows-1252; the rest of the code page is Latin-1. Five
// positions are unassigned and come through as the replacement character.
constexpr char16_t Cp1252Midden[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

QString uitWindows1252(const QByteArray &bytes)
{
    QString s;
    s.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Each byte becomes exactly one character, so the text has as many characters as the file
        // has bytes.
        s.append(b >= 0x80 && b < 0xA0 ? QChar(Cp1252Midden[b - 0x80]) : QChar(char16_t(b)));
    }
    return s;
}

QString decodeer(const QByteArray &bytes)
{
    // With a stateless decoder the whole file is decoded in one pass. A single invalid UTF-8
    // sequence anywhere makes the whole file be read again as Windows-1252, so the two encodings
    // are never mixed.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(bytes);
    if (utf8.hasError())
        s = uitWindows1252(bytes);
    if (s.startsWith(QChar(0xFEFF)))
        s.remove(0, 1);
    return s;
}

// Field n (1-based) of a line; field 8 is the rest of the line after the seventh ";". Missing
// fields are empty; surrounding blanks of a hand-edited file are dropped.
QString veld(const QString &regel, int n)
{
    qsizetype begin = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype p = regel.indexOf(u';', begin);
        if (p < 0)
            return {};
        begin = p + 1;
    }
    // The last field keeps any further ";" it holds: in "a;b;c;d;e;f;g;h;i", field 8 is "h;i".
    if (n >= 8)
        return regel.mid(begin).trimmed();
    const qsizetype eind = regel.indexOf(u';', begin);
    return regel.mid(begin, eind < 0 ? -1 : eind - begin).trimmed();
}

// Seven separators mean eight fields, the last one being the town.
bool heeftAlleVelden(const QString &regel) { return regel.count(u';') >= 7; }

std::optional<qint64> alsGetal(const QString &tekst)
{
    bool ok = false;
    // An empty or partly numeric text such as "12a" gives nothing, which callers treat as not a
    // number.
    const qint64 n = tekst.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

bool leeg(const QString &regel) { return regel.trimmed().isEmpty(); }

} // namespace

namespace Inspecties {

QString standaardBestand() { return ProgrammaBestanden::pad(Bestandsnaam); }

std::optional<QStringList> leesRegels(const QString &bestand)
{
    QFile f(bestand);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    QString tekst = decodeer(bytes);
    // CRLF is replaced first. Otherwise the lone-CR step would turn each CRLF into two line ends
    // and leave blank lines between them.
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    tekst.replace(u'\r', u'\n');
    QStringList regels = tekst.split(u'\n');
    // The line end of the last line does not start another line.
    if (!regels.isEmpty() && regels.last().isEmpty())
        regels.removeLast();
    return regels;
}

std::optional<QList<InspectieRegel>> LeesInspectieLijst(const QString &bestand, Meldingen &meldingen)
{
    if (!QFileInfo(bestand).isFile()) {
        meldingen.fout(NietGevonden);
        return std::nullopt;
    }
    const std::optional<QStringList> regels = leesRegels(bestand);
    if (!regels) {
        meldingen.fout(FoutBijOphalen);
        return std::nullopt;
    }
    QList<InspectieRegel> lijst;
    // After the header: the first line of every group of three; blank lines are no lines.
    int inGroep = 0;
    for (qsizetype i = 1; i < regels->size(); ++i) {
        const QString &r = regels->at(i);
        if (leeg(r))
            continue;
        if (inGroep == 0)
            lijst.append({veld(r, 1), veld(r, 2), veld(r, 8)});
        inGroep = (inGroep + 1) % 3;
    }
    return lijst;
}

void sorteer(QList<InspectieRegel> &regels, int kolom)
{
    // Any column other than 0 or 1 sorts by town.
    auto cel = [kolom](const InspectieRegel &r) -> const QString & {
        return kolom == 0 ? r.kantoor : kolom == 1 ? r.naam : r.plaats;
    };
    std::stable_sort(regels.begin(), regels.end(), [&](const InspectieRegel &a, const InspectieRegel &b) {
        return cel(a).compare(cel(b), Qt::CaseInsensitive) < 0;
    });
}

} // namespace Inspecties

bool GetInspectieGegevens(const QString &nr, TInspectie &inspectie, Meldingen &meldingen, const QString &bestand)
{
    // The office number is compared as a number, so "012", " 12" and "12" all find office 12.
    const std::optional<qint64> gezocht = alsGetal(nr);
    if (!gezocht) {
        meldingen.waarschuwing(GeenNummer);
        return false;
    }
    if (!QFileInfo(bestand).isFile()) {
        meldingen.fout(NietGevonden);
        return false;
    }
    const std::optional<QStringList> regels = Inspecties::leesRegels(bestand);
    auto mislukt = [&] {
        meldingen.fout(FoutBijOphalen);
        return false;
    };
    if (!regels)
        return mislukt();

    qsizetype i = 1;
    // The loop and the address lookup share this cursor, so the address line is the next non-blank
    // line after the line that matched.
    auto volgende = [&]() -> const QString * {
        while (i < regels->size() && leeg(regels->at(i)))
            ++i;
        return i < regels->size() ? &regels->at(i++) : nullptr;
    };
    // A list without any office is a damaged file, as much as a missing one; an office missing
    // from a good list is said below.
    if (!std::any_of(regels->cbegin() + std::min<qsizetype>(1, regels->size()), regels->cend(),
                     [](const QString &r) { return !leeg(r); })) {
        meldingen.fout(LeegBestand);
        return false;
    }
    while (const QString *regel = volgende()) {
        // Every non-blank line is checked, not only the first line of each group. The first one
        // whose number matches is taken as the office's opening line, and any line whose first
        // field is not a number stops the lookup as a damaged file.
        const std::optional<qint64> kantoor = alsGetal(veld(*regel, 1));
        if (!kantoor)
            return mislukt();
        if (*kantoor != *gezocht)
            continue;
        const QString *adresregel = volgende();
        // The next line must repeat the same number, be marked as the correspondence line and have
        // all eight fields; otherwise the file counts as damaged.
        if (!adresregel || alsGetal(veld(*adresregel, 1)) != gezocht
            || veld(*adresregel, 4) != Correspondentie || !heeftAlleVelden(*adresregel))
            return mislukt();
        inspectie.Naam = veld(*adresregel, 2);
        inspectie.Adres = veld(*adresregel, 5);
        inspectie.Nummer = veld(*adresregel, 6);
        inspectie.Postcode = veld(*adresregel, 7);
        inspectie.Plaats = veld(*adresregel, 8);
        return true;
    }
    // The number is shown as it was parsed, so "012" is reported as 12.
    meldingen.waarschuwing(OnbekendKantoor(QString::number(*gezocht)));
    return false;
}

QString OnbekendKantoor(const QString &nr)
{
    return QStringLiteral("Belastingkantoor %1 komt niet voor in de lijst van belastingkantoren. Kies het kantoor met de "
                          "knop \"...\" bij Inspectie in de klantgegevens.").arg(nr);
}
