/*
 * Computes the estate balance in three passes that callers run in order. CalculateSaldo fills the
 * four balance rows and the business values of the header from the item tables.
 * BerekenNalatenschap turns rows 2 and 4 into the estate figures of the totals row, and
 * BerekenLegaten reads those figures back to split off the legacies. All reading and writing
 * happens in the one SuccessieGegevens passed in. saldoRij finds a balance row by its category,
 * and som sums one field over chosen categories.
 */
#include "successie/SaldoEngine.h"
#include "schema/Velden.h"

namespace SaldoEngine {

namespace {

// The category column shared by balance rows and item rows, and the amount column of the item
// tables.
const QString Categorie = QStringLiteral("Categorie");
const QString Bedrag = QStringLiteral("Bedrag");

// An empty sum counts as zero where it enters arithmetic.
Currency nulAls(const std::optional<Currency> &c) { return c.value_or(Currency()); }

// Answers the first totals row, appending one that carries the client number when the list is
// empty, so callers can always write into it.
Rij &totaalRij(SuccessieGegevens &g)
{
    if (g.totaal.isEmpty()) {
        Rij r(Tabellen::SucTotaal);
        r.zet(QStringLiteral("KlantNr"), g.klant.geheel(Veld::Klanten::Klantnr));
        g.totaal.append(r);
    }
    return g.totaal.first();
}

// Adds the fields in list order; used for the asset and debt totals of a balance row.
Currency somVelden(const Rij &r, const QStringList &velden)
{
    Currency s;
    for (const QString &v : velden)
        s += r.bedrag(v);
    return s;
}

// A recipient who refused the legacy; the legacy sums below leave such rows out.
bool nietAanvaard(const Rij &r) { return r.waar(Veld::SucErfgenamen::LegaatNietAanvaard); }

} // namespace

const QStringList BezittingVelden{
    QStringLiteral("EigenWoning"),        QStringLiteral("OverigeOnroerendeZaken"),
    QStringLiteral("RoerendeZaken"),      QStringLiteral("BankGiroTegoeden"),
    QStringLiteral("ContantGeld"),        QStringLiteral("VorderingenRestituties"),
    QStringLiteral("Effecten"),           QStringLiteral("OndernemingsvermAandelen"),
    QStringLiteral("AandeelOnverdeeldeBoedels"), QStringLiteral("AfgezonderdPartVerm"),
    QStringLiteral("OverigeBezittingen")};

const QStringList SchuldVelden{QStringLiteral("Hypotheekschulden"), QStringLiteral("OverigeSchulden"),
                               QStringLiteral("OverigeBelastingschulden"), QStringLiteral("Inkomstenbelasting")};

// Linear search; rows with an empty Categorie never match, and with duplicates the first wins.
Rij *saldoRij(SuccessieGegevens &g, int categorie)
{
    for (Rij &r : g.saldo)
        if (!r.isLeeg(Categorie) && r.geheel(Categorie) == categorie)
            return &r;
    return nullptr;
}

const Rij *saldoRij(const SuccessieGegevens &g, int categorie)
{
    // Reuses the non-const search, which only reads the rows.
    return saldoRij(const_cast<SuccessieGegevens &>(g), categorie);
}

std::optional<Currency> som(const QList<Rij> &rijen, const QString &veld, std::initializer_list<int> categorieen)
{
    std::optional<Currency> s;
    for (const Rij &r : rijen) {
        // An empty category list takes every row, also rows without a Categorie.
        if (categorieen.size() > 0) {
            if (r.isLeeg(Categorie))
                continue;
            const qint64 c = r.geheel(Categorie);
            if (std::find(categorieen.begin(), categorieen.end(), c) == categorieen.end())
                continue;
        }
        // Only rows that hold a value enter the sum. With categories {3, 4} over rows (3: 100),
        // (4: empty) and (5: 40), the answer is 100. When every matching row is empty, there is no
        // value at all.
        if (const auto b = r.bedragOfLeeg(veld))
            s = s.value_or(Currency()) + *b;
    }
    return s;
}

void CalculateSaldo(SuccessieGegevens &g, const std::function<void()> &stap)
{
    auto volgende = [&] {
        if (stap)
            stap();
    };
    const qint64 klantNr = g.klant.geheel(Veld::Klanten::Klantnr);

    // Creating any missing row of categories 1 to 4 first is what lets every later stage
    // dereference saldoRij without a null check.
    for (int c = 1; c <= 4; ++c)
        if (!saldoRij(g, c)) {
            Rij r(Tabellen::SucSaldo);
            r.zet(QStringLiteral("KlantNr"), klantNr);
            r.zet(Categorie, c);
            g.saldo.append(r);
        }
    volgende();

    // Row 1: everything the return reports, straight from the item tables.
    {
        // Each category list picks which item rows feed a field; for example, asset categories 7,
        // 8 and 9 all add into RoerendeZaken. Only the first home row is read, and without one
        // EigenWoning stays empty.
        Rij &r1 = *saldoRij(g, 1);
        r1.zet(Veld::SucSaldo::EigenWoning,
               g.woning.isEmpty() ? std::optional<Currency>() : g.woning.first().bedragOfLeeg(Bedrag));
        r1.zet(Veld::SucSaldo::OverigeOnroerendeZaken, som(g.bezittingen, Bedrag, {1}));
        r1.zet(Veld::SucSaldo::RoerendeZaken, som(g.bezittingen, Bedrag, {7, 8, 9}));
        r1.zet(Veld::SucSaldo::BankGiroTegoeden, som(g.bezittingen, Bedrag, {2}));
        r1.zet(Veld::SucSaldo::ContantGeld, som(g.bezittingen, Bedrag, {6}));
        r1.zet(Veld::SucSaldo::VorderingenRestituties, som(g.bezittingen, Bedrag, {5}));
        r1.zet(Veld::SucSaldo::Effecten, som(g.bezittingen, Bedrag, {3, 4}));
    }
    volgende();

    // Business values for the business-succession exemption: going-concern total, the value at
    // liquidation where that is higher, and the excess of liquidation over going concern.
    {
        Rij &h = g.algemeen;
        const Currency andere = h.bedrag(Veld::SucAlgemeen::FicVerAndereVerkrijging);
        // The claim is the sum of TotaleOndernemingsverm over all businesses plus the other
        // acquisition; no businesses count as zero.
        h.zet(Veld::SucAlgemeen::FicVerVergunningAanspraak,
              nulAls(som(g.ondernemingen, QStringLiteral("TotaleOndernemingsverm"), {})) + andere);
        Currency waarde, overschot;
        // Per business, a filled-in Boekwaarde replaces the going-concern value, and its
        // difference to it goes into the excess. Going concern 200,000 with Boekwaarde 250,000
        // adds 250,000 to the value and 50,000 to the excess.
        for (const Rij &o : g.ondernemingen) {
            const Currency gc = o.bedrag(Veld::SucOndernemingen::TotaleOndernemingsverm);
            if (const auto liq = o.bedragOfLeeg(Veld::SucOndernemingen::Boekwaarde)) {
                waarde += *liq;
                overschot += *liq - gc;
            } else {
                waarde += gc;
            }
        }
        // The other acquisition gets the same treatment, with FicVerBedingGemaakt as its
        // liquidation value.
        if (const auto liq = h.bedragOfLeeg(Veld::SucAlgemeen::FicVerBedingGemaakt)) {
            waarde += *liq;
            overschot += *liq - andere;
        } else {
            waarde += andere;
        }
        h.zet(Veld::SucAlgemeen::FicVerBewaardeRoerendeZak, waarde);
        h.zet(Veld::SucAlgemeen::FicVerSchuldigErkend, overschot);
    }
    volgende();

    {
        Rij &r1 = *saldoRij(g, 1);
        // Shares held through the businesses plus the header's own share value; no businesses
        // count as zero.
        r1.zet(Veld::SucSaldo::OndernemingsvermAandelen,
               nulAls(som(g.ondernemingen, QStringLiteral("WaardeAandeelOverledene"), {}))
                   + g.algemeen.bedrag(Veld::SucAlgemeen::WaardeABAandelen));
        r1.zet(Veld::SucSaldo::AandeelOnverdeeldeBoedels, som(g.bezittingen, Bedrag, {10}));
        r1.zet(Veld::SucSaldo::AfgezonderdPartVerm, som(g.bezittingen, Bedrag, {11}));
        r1.zet(Veld::SucSaldo::OverigeBezittingen, som(g.bezittingen, Bedrag, {12}));
        volgende();

        // Debts are split by category the same way: 1 and 2 into the mortgage field, and 5, 4 and
        // 3 into one field each.
        r1.zet(Veld::SucSaldo::Hypotheekschulden, som(g.schulden, Bedrag, {1, 2}));
        r1.zet(Veld::SucSaldo::OverigeSchulden, som(g.schulden, Bedrag, {5}));
        r1.zet(Veld::SucSaldo::OverigeBelastingschulden, som(g.schulden, Bedrag, {4}));
        r1.zet(Veld::SucSaldo::Inkomstenbelasting, som(g.schulden, Bedrag, {3}));
        volgende();
    }

    // Only rows 1 to 3 here; row 4 is derived below and gets its totals there. This function does
    // not fill the fields of rows 2 and 3, so their totals come from whatever those fields hold.
    for (int c = 1; c <= 3; ++c) {
        Rij &r = *saldoRij(g, c);
        r.zet(Veld::SucSaldo::TotaalBezittingen, somVelden(r, BezittingVelden));
    }
    volgende();
    for (int c = 1; c <= 3; ++c) {
        Rij &r = *saldoRij(g, c);
        r.zet(Veld::SucSaldo::TotaalSchulden, somVelden(r, SchuldVelden));
    }
    volgende();

    // Row 4, the marital community: whatever rows 2 and 3 leave of row 1.
    {
        const Rij &r1 = *saldoRij(g, 1);
        const Rij &r2 = *saldoRij(g, 2);
        const Rij &r3 = *saldoRij(g, 3);
        Rij &r4 = *saldoRij(g, 4);
        // Works field by field. EigenWoning 300,000 in row 1, 100,000 in row 2 and 50,000 in row 3
        // leaves 150,000 in row 4, and its totals are then summed from those differences.
        for (const QStringList *velden : {&BezittingVelden, &SchuldVelden})
            for (const QString &v : *velden)
                r4.zet(v, r1.bedrag(v) - r2.bedrag(v) - r3.bedrag(v));
        r4.zet(Veld::SucSaldo::TotaalBezittingen, somVelden(r4, BezittingVelden));
        r4.zet(Veld::SucSaldo::TotaalSchulden, somVelden(r4, SchuldVelden));
    }
    volgende();

    // Runs last, because it needs the asset and debt totals of all four rows.
    for (int c = 1; c <= 4; ++c) {
        Rij &r = *saldoRij(g, c);
        r.zet(Veld::SucSaldo::TotaalSaldoBezitSchulden,
              r.bedrag(Veld::SucSaldo::TotaalBezittingen) - r.bedrag(Veld::SucSaldo::TotaalSchulden));
    }
    volgende();
}

void BerekenNalatenschap(SuccessieGegevens &g)
{
    Rij &t = totaalRij(g);
    const Rij *r2 = saldoRij(g, 2);
    const Rij *r4 = saldoRij(g, 4);
    constexpr auto saldoVeld = Veld::SucSaldo::TotaalSaldoBezitSchulden;
    // Missing balance rows 2 or 4 count as zero, so this also works when CalculateSaldo never ran.
    const Currency eigen = r2 ? r2->bedrag(saldoVeld) : Currency();
    const Currency hgg = r4 ? r4->bedrag(saldoVeld) : Currency();
    // Half of the community belongs to the estate, cut toward zero to whole euros.
    // Exactly, in integers: 100,001.9999 / 2 is 50,000.99995, which stays 50,000.
    const Currency helft = hgg.maalDeel(1, 2, Rounding::TruncEuro);
    t.zet(Veld::SucTotaal::SaldoEigenVermogen, eigen);
    t.zet(Veld::SucTotaal::SaldoVermogenHGG, hgg);
    t.zet(Veld::SucTotaal::HelftSaldoVermogenHGG, helft);
    // Own 40,000 and community 100,001 give a half of 50,000 and an estate of 90,000.
    const Currency nalatenschap = eigen + helft;
    t.zet(Veld::SucTotaal::SaldoNalatenschap, nalatenschap);

    // Funeral items of category 1 are costs and of category 2 reimbursements. Each stays empty
    // when no row holds it, while their balance treats empty as zero.
    const auto kosten = som(g.begrafenis, Bedrag, {1});
    const auto vergoeding = som(g.begrafenis, Bedrag, {2});
    t.zet(Veld::SucTotaal::BegrafenisKosten, kosten);
    t.zet(Veld::SucTotaal::BegrafenisVergoeding, vergoeding);
    const Currency saldoBegrafenis = nulAls(kosten) - nulAls(vergoeding);
    t.zet(Veld::SucTotaal::SaldoBegrafenisKosten, saldoBegrafenis);
    // An estate of 90,000 with costs 8,000 and a reimbursement of 3,000 gives a net estate of
    // 85,000.
    t.zet(Veld::SucTotaal::ZuiverSaldoNalatenschap, nalatenschap - saldoBegrafenis);

    // Stays empty unless an accepted recipient holds a legacy value, matching the empty-sum
    // convention of som.
    std::optional<Currency> legaten;
    for (const Rij &e : g.erfgenamen)
        if (!nietAanvaard(e))
            if (const auto w = e.bedragOfLeeg(Veld::SucErfgenamen::LegaatWaarde))
                legaten = legaten.value_or(Currency()) + *w;
    t.zet(Veld::SucTotaal::TotaalWaardeLegatenNetto, legaten);
}

void BerekenLegaten(SuccessieGegevens &g)
{
    // Reads TotaalWaardeLegatenNetto and ZuiverSaldoNalatenschap from the totals row, so
    // BerekenNalatenschap must have run first for these to hold current figures.
    Rij &t = totaalRij(g);
    Currency belastingVvr;
    for (const Rij &e : g.erfgenamen)
        if (!nietAanvaard(e))
            belastingVvr += e.bedrag(Veld::SucErfgenamen::LegaatBelastingVVR);
    // The tax the estate pays on legacies free of duty is part of those legacies.
    const Currency legaten = t.bedrag(Veld::SucTotaal::TotaalWaardeLegatenNetto) + belastingVvr;
    t.zet(Veld::SucTotaal::TotaalWaardeLegaten, legaten);
    // A net estate of 85,000, net legacies of 10,000 and tax of 2,000 give legacies of 12,000 and
    // 73,000 for the heirs.
    const Currency rest = t.bedrag(Veld::SucTotaal::ZuiverSaldoNalatenschap) - legaten;
    t.zet(Veld::SucTotaal::ResterendBedragErfgenamen, rest);

    const Rij &h = g.algemeen;
    Currency fict;
    // The five fictitious-acquisition fields of the header, read by name. Their total is stored on
    // its own and does not change the heirs' acquisition set below.
    for (const char *v : {"VrGebVruchtgebruik", "VrGebBezwaarden", "VrGebPUGeeindigd", "VrGebSchenkingGedaan",
                          "VrGebVerkrijgingWerknemer"})
        fict += h.bedrag(QString::fromLatin1(v));
    t.zet(Veld::SucTotaal::TotaalFictVerkrVruchtgebr, fict);
    t.zet(Veld::SucTotaal::TotaleVerkrijgErfgenamen, rest);

    // A legacy of usufruct over the whole estate covers everything the heirs acquire.
    bool geheel = false;
    // Any recipient row sets this, also one whose legacy was not accepted.
    for (const Rij &e : g.erfgenamen)
        geheel = geheel || e.waar(Veld::SucErfgenamen::LegaatvVrGebr100Perc);
    // Otherwise the sum of LegaatVanVruchtgebr over all recipient rows, which stays empty when
    // none holds one.
    t.zet(Veld::SucTotaal::TotaalLegaatVanVruchtgebr,
          geheel ? std::optional<Currency>(rest) : som(g.erfgenamen, QStringLiteral("LegaatVanVruchtgebr"), {}));
}

} // namespace SaldoEngine
