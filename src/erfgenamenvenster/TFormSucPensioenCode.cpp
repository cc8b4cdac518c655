/*
 * Sets up the picker for a periodic benefit's kind. It hands CodeKiezer six codes and a fixed
 * legend that explains the star markers and which inputs each code needs.
 */
#include "erfgenamenvenster/TFormSucPensioenCode.h"

#include "successie/SuccessieCodes.h"

namespace {

QList<CodeKiezer::Code> soorten()
{
    QList<CodeKiezer::Code> uit;
    // The codes are "1" to "6". Each text is the code's marker prefixed to its description, so the
    // legend's stars line up with the list.
    for (qint64 c = 1; c <= 6; ++c)
        uit.append({QString::number(c), SuccessieCodes::pensioenMarker(c) + SuccessieCodes::pensioenTekst(c)});
    return uit;
}

} // namespace

TFormSucPensioenCode::TFormSucPensioenCode(QWidget *parent)
    : CodeKiezer(QStringLiteral("FormSucPensioenCode"), QStringLiteral("Pensioencode"), soorten(),
                 QStringLiteral("*  Periodieke uitkeringen voor ONBEPAALDE tijd\n"
                                "** Periodieke uitkeringen voor BEPAALDE tijd\n\n"
                                "Bij code 1 en 5 wordt de leeftijd gebruikt die volgt uit de Geboortedatum\n"
                                "bij code 3 en 4 dienen Leeftijd oudste en jongste ingevuld te worden\n"
                                "bij code 5 en 6 dient de Looptijd ingevuld te worden"),
                 parent)
{
}
