/*
 * Registers the report fonts with Qt once per process and hands out QFonts made from them. laad
 * loads four text faces and two fixed-pitch faces from a folder, which an environment variable can
 * override. It then loads one symbol face from a folder fixed at build time. It keeps the family
 * names and any error in a function-local static, and later calls repeat that outcome. tekst and
 * symbolen go through zeker, which runs laad first if nothing has yet, so fonts are built from the
 * registered families.
 */
#include "reports/Lettertypen.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>

#ifndef QUIRA_TEKST_FONT_DIR
#define QUIRA_TEKST_FONT_DIR "/usr/share/fonts/truetype/liberation2"
#endif
#ifndef QUIRA_SYMBOOL_FONT_DIR
#define QUIRA_SYMBOOL_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace {

struct Geladen {
    bool klaar = false;
    QString tekstFamilie;
    QString vastFamilie; // fixed pitch
    QString symboolFamilie;
    QString fout;
};

Geladen &geladen()
{
    static Geladen g;
    return g;
}

bool laadBestand(const QString &pad, QString &familie, QString &fout)
{
    if (!QFile::exists(pad)) {
        fout = QStringLiteral("Het lettertype \"%1\" is niet gevonden. Installeer het pakket met de "
                              "lettertypen opnieuw (scripts/install-deps.sh).").arg(pad);
        return false;
    }
    // A negative id means Qt could not register the file; then the family list is left empty and
    // the same error is given as for a file with no family.
    const int id = QFontDatabase::addApplicationFont(pad);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        fout = QStringLiteral("Het lettertype \"%1\" kan niet worden gelezen.").arg(pad);
        return false;
    }
    familie = families.first();
    return true;
}

} // namespace

namespace Lettertypen {

bool laad(QString &fout)
{
    Geladen &g = geladen();
    // The first outcome is final: a failed load is not tried again, and its message is handed out
    // once more.
    if (g.klaar) {
        fout = g.fout;
        return g.fout.isEmpty();
    }
    // The flag is set before loading, so a failed attempt also counts as done.
    g.klaar = true;
    const QString tekstDir = qEnvironmentVariableIsSet("QUIRA_TEKST_FONT_DIR")
                                 ? qEnvironmentVariable("QUIRA_TEKST_FONT_DIR")
                                 : QStringLiteral(QUIRA_TEKST_FONT_DIR);
    const QString symboolDir = QStringLiteral(QUIRA_SYMBOOL_FONT_DIR);
    QString familie;
    for (const char *naam : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                             "LiberationSans-Italic.ttf", "LiberationSans-BoldItalic.ttf"}) {
        if (!laadBestand(tekstDir + QLatin1Char('/') + QLatin1String(naam), familie, g.fout)) {
            fout = g.fout;
            return false;
        }
        // Each face overwrites the name, so the family of the last face loaded is the one kept.
        g.tekstFamilie = familie;
    }
    for (const char *naam : {"LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf"}) {
        if (!laadBestand(tekstDir + QLatin1Char('/') + QLatin1String(naam), familie, g.fout)) {
            fout = g.fout;
            return false;
        }
        g.vastFamilie = familie;
    }
    if (!laadBestand(symboolDir + QStringLiteral("/DejaVuSans.ttf"), g.symboolFamilie, g.fout)) {
        fout = g.fout;
        return false;
    }
    return true;
}

// Every report is laid out and painted in the loaded fonts, whichever path asked for it first
// (the window's preview or the command line): a report measured in a fallback font breaks its
// lines and pages differently and prints in another face.
static const Geladen &zeker()
{
    if (!geladen().klaar) {
        QString fout;
        // The message is dropped here. A caller that needs it calls laad itself, which answers the
        // stored outcome.
        laad(fout);
    }
    return geladen();
}

QFont tekst(const Letter &letter)
{
    QFont f(letter.vastePitch ? zeker().vastFamilie : zeker().tekstFamilie);
    f.setPointSizeF(letter.punten);
    f.setBold(letter.vet);
    f.setItalic(letter.cursief);
    f.setUnderline(letter.onderstreept);
    // With no hinting, glyphs are not fitted to the device's pixel grid, so text measures the same
    // on screen and on paper.
    f.setHintingPreference(QFont::PreferNoHinting);
    // Qt may not borrow glyphs from other fonts for characters these faces lack, so every
    // character is drawn in the loaded face.
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

QFont symbolen(qreal punten)
{
    QFont f(zeker().symboolFamilie);
    f.setPointSizeF(punten);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace Lettertypen
