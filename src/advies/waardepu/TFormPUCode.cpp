/*
 * Fills the kind-of-payment picker with the codes 1 to 8, each keyed by its number and labelled
 * with the tables' prefix and description. A note below the list tells which codes value
 * indefinite or fixed-term payments and which fields each code needs.
 */
#include "advies/waardepu/TFormPUCode.h"

#include "advies/AdviesTabellen.h"

namespace {

QList<CodeKiezer::Code> codes()
{
    QList<CodeKiezer::Code> uit;
    for (int c = 1; c <= 8; ++c)
        uit.append({QString::number(c), AdviesTabellen::PUCodePrefix(c) + AdviesTabellen::PUCodeOmschrijving(c)});
    return uit;
}

} // namespace

TFormPUCode::TFormPUCode(QWidget *parent)
    : CodeKiezer(QStringLiteral("FormPUCode"), QStringLiteral("Periodieke uitkering code"), codes(),
                 QStringLiteral("*  Periodieke uitkeringen voor ONBEPAALDE tijd\n"
                                "** Periodieke uitkeringen voor BEPAALDE tijd\n\n"
                                "Bij code 1, 2, 6 en 7 wordt de leeftijd gebruikt die volgt uit de Geboortedatum\n"
                                "bij code 4 dient Leeftijd jongste en bij 5 Leeftijd oudste ingevuld te worden\n"
                                "bij code 6, 7 en 8 dient de Looptijd van de uitkering ingevuld te worden\n"
                                "bij code 2 en 7 dient de leeftijd waarop de uitkering ingaat ingevuld te worden"),
                 parent)
{
}
