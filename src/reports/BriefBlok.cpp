#include "reports/BriefBlok.h"

#include "core/ProgrammaBestanden.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

bool laad(const QString &pad, const QHash<QString, QString> &waarden, QString &html, QString &fout)
{
    QFile f(pad);
    if (!f.exists()) {
        fout = QStringLiteral("Het bestand met de brieftekst \"%1\" is niet gevonden.").arg(QDir::toNativeSeparators(pad));
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        fout = QStringLiteral("Het bestand met de brieftekst \"%1\" kan niet worden gelezen.").arg(QDir::toNativeSeparators(pad));
        return false;
    }
    html = vulIn(QString::fromUtf8(f.readAll()), waarden);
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
