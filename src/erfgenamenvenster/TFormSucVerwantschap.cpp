/*
 * Sets up the relationship-group picker: nine codes for CodeKiezer, plus a legend explaining the
 * star marker.
 */
#include "erfgenamenvenster/TFormSucVerwantschap.h"

#include "successie/SuccessieCodes.h"

namespace {

QList<CodeKiezer::Code> groepen()
{
    QList<CodeKiezer::Code> uit;
    // The codes are "1" to "9", each shown as its marker followed by the group's description.
    for (qint64 g = 1; g <= 9; ++g)
        uit.append({QString::number(g), SuccessieCodes::verwantschapMarker(g) + SuccessieCodes::verwantschapTekst(g)});
    return uit;
}

} // namespace

TFormSucVerwantschap::TFormSucVerwantschap(QWidget *parent)
    : CodeKiezer(QStringLiteral("FormSucVerwantschap"), QStringLiteral("Verwantschap"), groepen(),
                 QStringLiteral("* Imputatie van pensioenrechten voor deze groep\n\n"
                                "Voor informatie: zie Helpfile: Erfbelasting Algemeen - Tariefgroepen"),
                 parent)
{
}
