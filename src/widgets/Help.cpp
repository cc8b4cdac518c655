/*
 * Opens a page of the manual with the system's handler for local files, falling back to the index
 * when the asked page is not a file in the index's folder. Failures are reported through
 * meldingen.
 */
#include "widgets/Help.h"

#include "core/Meldingen.h"
#include "core/ProgrammaBestanden.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace Help {

bool open(Meldingen &meldingen, const QString &pagina)
{
    const QString index = ProgrammaBestanden::zoekHelp();
    if (index.isEmpty()) {
        meldingen.informatie(QStringLiteral("Help bestand is niet gevonden."));
        return false;
    }
    QString pad = index;
    if (!pagina.isEmpty()) {
        // The page is resolved against the index's folder. A page that is not a file falls back to
        // the index without a message.
        const QFileInfo p(QFileInfo(index).dir().filePath(pagina));
        if (p.isFile())
            pad = p.absoluteFilePath();
    }
    // Without a program to show web pages nothing would happen at all; say so.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(pad))) {
        meldingen.fout(QStringLiteral("Het helpbestand kan niet geopend worden: er is geen programma ingesteld dat "
                                      "webpagina's toont.\n\n%1").arg(QDir::toNativeSeparators(pad)));
        return false;
    }
    return true;
}

} // namespace Help
