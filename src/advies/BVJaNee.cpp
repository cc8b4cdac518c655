/*
 * Compares the yearly tax on a profit taken as personal income with the tax when it runs through a
 * company that pays a salary. Every result is filled into r in order, since each step reads the
 * ones before it. Both sides use the AOW income tax table when is65plus is set.
 */
#include "advies/AdviesEngines.h"

#include "advies/Reken.h"

namespace AdviesEngines {

void BerekenBVJaNee(TBVJaNee &r)
{
    using namespace Reken;
    using namespace AdviesTabellen;
    const IBTabel tabel = r.is65plus ? IBTabel::AOW : IBTabel::Standaard;

    r.ibzelfstaftrek = r.ibiszelfstaftr ? Zelfstandigenaftrek(r.jaar, r.is65plus, r.winst) : Currency();
    r.ibstartaftrek = r.ibisstartaftr ? Startersaftrek(r.jaar, r.is65plus) : Currency();
    r.ibsubtotaal = verschil(verschil(r.winst, r.ibzelfstaftrek), r.ibstartaftrek);
    r.ibmkbwinstvr = r.ibismkbwinstvr ? MKBWinstvrijstelling(r.jaar, r.ibsubtotaal) : Currency();
    r.ibbelwinst = verschil(r.ibsubtotaal, r.ibmkbwinstvr);
    r.ibpvv = BerekenInkomstenbelasting(r.jaar, tabel, r.ibbelwinst);
    r.ibsaldo = r.ibpvv;

    r.vbibpvvbox1 = BerekenInkomstenbelasting(r.jaar, tabel, r.vbloondga);
    r.vbbelwinst = verschil(r.winst, r.vbloondga);
    r.vb = BerekenVennootschapsbelasting(r.jaar, r.vbbelwinst);
    r.vbsubtotaal = grootste(verschil(r.vbbelwinst, r.vb), Currency());
    // For 2007 the remainder is taxed in two bands: 22 percent up to 250000 (55000 at that limit),
    // and above it 55000 plus a quarter of the excess.
    if (r.jaar == 2007) {
        if (r.vbsubtotaal > 250000_eur)
            r.vbibpvvbox2 = plus(Breuk(verschil(r.vbsubtotaal, 250000_eur)).deelGeheel(4).naar(Rounding::TruncEuro),
                                 55000_eur);
        else
            r.vbibpvvbox2 = procent(r.vbsubtotaal, 22_eur, Rounding::TruncEuro);
    } else {
        r.vbibpvvbox2 = Breuk(r.vbsubtotaal).deelGeheel(4).naar(Rounding::TruncEuro);
    }
    r.vbsaldo = plus(plus(r.vbibpvvbox1, r.vb), r.vbibpvvbox2);
}

} // namespace AdviesEngines
