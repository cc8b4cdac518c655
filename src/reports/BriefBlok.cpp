#include "reports/BriefBlok.h"

#include "core/ProgrammaBestanden.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

#ifndef QUIRA_DATA_DIR
#define QUIRA_DATA_DIR ""
#endif

namespace BriefBlok {

QString vulIn(QString html, const QHash<QString, QString> &waarden)
{
    for (auto it = waarden.cbegin(); it != waarden.cend(); ++it) {
        const QString waarde = it.value().toHtmlEscaped();
        html.replace(QStringLiteral("&lt;%1&gt;").arg(it.key()), waarde, Qt::CaseInsensitive);
        html.replace(QStringLiteral("<%1>").arg(it.key()), waarde, Qt::CaseInsensitive);
    }
    return html;
}

namespace {

// The text layout takes time that grows with the square of a text's length and far faster with
// the depth of nested tables (a damaged file with a few dozen unclosed tables takes minutes, a
// few thousand overflow the stack). A letter of ours is about a kilobyte with no table in a
// table; a letter saved by a word processor some tens of kilobytes.
constexpr qint64 MaxGrootte = 128 * 1024;
constexpr int MaxTabelDiepte = 8;
constexpr int MaxDiepte = 40;

// The deepest nesting of tables, and of block elements that hold others, in `html`: one pass over
// the tags, without building anything.
std::pair<int, int> diepte(const QString &html)
{
    static const QStringList houders{QStringLiteral("table"), QStringLiteral("div"), QStringLiteral("blockquote"),
                                     QStringLiteral("ul"), QStringLiteral("ol"), QStringLiteral("dl")};
    int tabel = 0, blok = 0, maxTabel = 0, maxBlok = 0;
    const qsizetype n = html.size();
    for (qsizetype i = html.indexOf(u'<'); i >= 0 && i + 1 < n; i = html.indexOf(u'<', i + 1)) {
        const bool sluit = html.at(i + 1) == u'/';
        qsizetype j = i + (sluit ? 2 : 1);
        const qsizetype begin = j;
        while (j < n && j - begin < 12 && html.at(j).isLetterOrNumber())
            ++j;
        const QString naam = html.mid(begin, j - begin).toLower();
        if (!houders.contains(naam))
            continue;
        const int stap = sluit ? -1 : 1;
        blok = std::max(0, blok + stap);
        if (naam == QStringLiteral("table"))
            tabel = std::max(0, tabel + stap);
        maxTabel = std::max(maxTabel, tabel);
        maxBlok = std::max(maxBlok, blok);
    }
    return {maxTabel, maxBlok};
}

} // namespace

bool laad(const QString &pad, const QHash<QString, QString> &waarden, QString &html, QString &fout)
{
    QFile f(pad);
    const QString getoond = QDir::toNativeSeparators(pad);
    if (!f.exists()) {
        fout = QStringLiteral("Het bestand met de brieftekst \"%1\" is niet gevonden.").arg(getoond);
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        fout = QStringLiteral("Het bestand met de brieftekst \"%1\" kan niet worden gelezen.").arg(getoond);
        return false;
    }
    if (f.size() > MaxGrootte) {
        fout = QStringLiteral("Het bestand met de brieftekst \"%1\" is te groot (%2 kB; een brieftekst mag ten hoogste "
                              "%3 kB zijn). Sla de brief opnieuw op zonder afbeeldingen of opmaak die er niet in hoort, "
                              "of zet de meegeleverde brieftekst terug.")
                   .arg(getoond).arg((f.size() + 1023) / 1024).arg(MaxGrootte / 1024);
        return false;
    }
    const QString tekst = QString::fromUtf8(f.readAll());
    const auto [tabellen, blokken] = diepte(tekst);
    if (tabellen > MaxTabelDiepte || blokken > MaxDiepte) {
        fout = QStringLiteral("Het bestand met de brieftekst \"%1\" is beschadigd of te ingewikkeld: er staan te veel "
                              "tabellen of blokken in elkaar (%2 diep). Zet de meegeleverde brieftekst terug of sla de brief "
                              "opnieuw op.")
                   .arg(getoond).arg(std::max(tabellen, blokken));
        return false;
    }
    html = vulIn(tekst, waarden);
    return true;
}

QString map()
{
    // Among the shipped files: beside the program in the build folder, or in the installation's
    // shared folder. A program run from elsewhere (a test) falls back on the source tree's copy.
    const QString gedeeld = ProgrammaBestanden::pad(QStringLiteral("brieven"));
    if (QFileInfo(gedeeld).isDir())
        return gedeeld;
    return QStringLiteral(QUIRA_DATA_DIR "/brieven");
}

QString titelAdres(const QString &geslacht)
{
    if (geslacht == QStringLiteral("M"))
        return QStringLiteral("De heer ");
    if (geslacht == QStringLiteral("V"))
        return QStringLiteral("Mevrouw ");
    return {};
}

QString aanhef(const QString &geslacht)
{
    if (geslacht == QStringLiteral("M"))
        return QStringLiteral("Geachte heer, ");
    if (geslacht == QStringLiteral("V"))
        return QStringLiteral("Geachte mevrouw, ");
    return QStringLiteral("Geachte heer, mevrouw, ");
}

} // namespace BriefBlok
