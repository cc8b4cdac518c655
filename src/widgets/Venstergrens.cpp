#include "widgets/Venstergrens.h"

#include <QtGlobal>

namespace Venstergrens {

QString tekst(const std::exception &e)
{
    const QString t = QString::fromUtf8(e.what()).trimmed();
    return t.isEmpty() ? Onverwacht : t;
}

bool verwacht(bool voorwaarde, Meldingen &meldingen, const char *wat, const char *bestand, int regel)
{
    if (voorwaarde)
        return true;
    qWarning("Onverwachte toestand: \"%s\" in %s:%d", wat, bestand, regel);
    meldingen.fout(QStringLiteral("Deze handeling kan nu niet uitgevoerd worden: het programma is in een "
                                  "onverwachte toestand.\nSluit het venster en probeer het opnieuw."));
    return false;
}

} // namespace Venstergrens
