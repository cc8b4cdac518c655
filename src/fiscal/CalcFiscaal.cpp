/*
 * Runs one named fiscal function from a JSON object. The "functie" key selects an entry of the
 * aanroepen table. Its lambda reads typed arguments through Argumenten, calls the matching Fiscaal
 * function and converts the answer to JSON. Argumenten keeps only the first problem, and after a
 * successful call every unread key is refused. A result is written as {"resultaat": …}; any
 * refusal leaves fout set and uitvoer untouched.
 */
#include "fiscal/CalcFiscaal.h"

#include "db/JsonRij.h"
#include "fiscal/Fiscaal.h"

#include <QDate>
#include <QJsonValue>
#include <QSet>
#include <cmath>
#include <functional>
#include <optional>

namespace {

// Reads the named arguments of one call; the first problem is kept as the reason to refuse.
class Argumenten
{
public:
    Argumenten(const QJsonObject &invoer, QString &fout) : m_invoer(invoer), m_fout(fout) {}

    // A JSON number counts only if it is integral and within [min, max]. 1000 and 1e3 pass; 1.5,
    // "7" and true are refused. The default bounds are exactly the int range.
    bool geheel(const char *naam, qint64 &uit, qint64 min = -2147483648LL, qint64 max = 2147483647LL)
    {
        const QJsonValue v = waarde(naam);
        if (!m_ok)
            return false;
        const double d = v.toDouble();
        if (!v.isDouble() || d != std::floor(d) || d < double(min) || d > double(max))
            return weiger(QStringLiteral("%1 verwacht een geheel getal van %2 tot en met %3")
                              .arg(QLatin1String(naam)).arg(min).arg(max));
        uit = static_cast<qint64>(d);
        return true;
    }
    // The int overload narrows only after the range check. With the default bounds, the value
    // always fits in int.
    bool geheel(const char *naam, int &uit, qint64 min = -2147483648LL, qint64 max = 2147483647LL)
    {
        qint64 w = 0;
        if (!geheel(naam, w, min, max))
            return false;
        uit = static_cast<int>(w);
        return true;
    }
    bool bedrag(const char *naam, Currency &uit)
    {
        const QJsonValue v = waarde(naam);
        if (!m_ok)
            return false;
        // The decimal check is left to JsonRij::bedragUit; any value it does not accept is refused
        // with the four-decimals message.
        const auto c = JsonRij::bedragUit(v);
        if (!c)
            return weiger(QStringLiteral("%1 verwacht een getal met hoogstens vier decimalen").arg(QLatin1String(naam)));
        uit = *c;
        return true;
    }
    bool datum(const char *naam, QDate &uit)
    {
        const QJsonValue v = waarde(naam);
        if (!m_ok)
            return false;
        const QString tekst = v.toString();
        const QDate d = QDate::fromString(tekst, Qt::ISODate);
        // The value must be a string, exactly ten characters long, and parse as a valid ISO date.
        // "2015-02-30" is refused because it is not a valid date.
        if (!v.isString() || tekst.size() != 10 || !d.isValid())
            return weiger(QStringLiteral("%1 verwacht een datum \"JJJJ-MM-DD\"").arg(QLatin1String(naam)));
        uit = d;
        return true;
    }
    bool tekst(const char *naam, QString &uit)
    {
        const QJsonValue v = waarde(naam);
        if (!m_ok)
            return false;
        if (!v.isString())
            return weiger(QStringLiteral("%1 verwacht een tekst").arg(QLatin1String(naam)));
        uit = v.toString();
        return true;
    }
    // Used for a result that cannot be written, so it shares the keep-the-first-reason rule.
    bool weigerUitkomst(const QString &reden) { return weiger(reden); }
    // Refuses keys that no parameter took: a misspelt argument must not pass unnoticed.
    bool geenOverige()
    {
        // "functie" is skipped because it names the call rather than being an argument of it.
        for (auto it = m_invoer.begin(); it != m_invoer.end(); ++it)
            if (it.key() != QLatin1String("functie") && !m_gelezen.contains(it.key()))
                return weiger(QStringLiteral("onbekend argument: %1").arg(it.key()));
        return true;
    }

private:
    QJsonValue waarde(const char *naam)
    {
        const QString sleutel = QLatin1String(naam);
        // The key is marked as read before its presence is checked, so a refused argument is never
        // also reported as unknown.
        m_gelezen.insert(sleutel);
        // A JSON null counts as absent. After this refusal m_ok stays false, and each typed reader
        // returns false without overwriting the reason.
        if (!m_invoer.contains(sleutel) || m_invoer.value(sleutel).isNull())
            weiger(QStringLiteral("argument ontbreekt: %1").arg(sleutel));
        return m_invoer.value(sleutel);
    }
    bool weiger(const QString &reden)
    {
        // Only the first reason is stored, so fout always names the earliest problem found.
        if (m_ok)
            m_fout = reden;
        m_ok = false;
        return false;
    }

    const QJsonObject &m_invoer;
    QString &m_fout;
    QSet<QString> m_gelezen;
    bool m_ok = true;
};

using Functie = std::function<bool(Argumenten &, QJsonValue &)>;

struct Aanroep {
    const char *naam;
    Functie functie;
};

// One entry per callable function, searched by exact, case-sensitive name. In each entry, || stops
// at the first argument that fails, so later arguments are not read.
const Aanroep aanroepen[] = {
    {"CalcTeBetalenBelasting", [](Argumenten &a, QJsonValue &uit) {
         qint64 grondslag = 0;
         int tariefgroep = 0;
         // Tariff groups 0 to 3 are accepted. CalcTeBetalenBelasting answers 0 for group 0.
         if (!a.geheel("grondslag", grondslag, 0, 999999999999LL) || !a.geheel("tariefgroep", tariefgroep, 0, 3))
             return false;
         uit = JsonRij::bedragWaarde(Fiscaal::CalcTeBetalenBelasting(grondslag, tariefgroep));
         return true;
     }},
    {"GetSuccessieVars", [](Argumenten &a, QJsonValue &uit) {
         int leeftijd = 0, groep = 0;
         // No bounds are given, so any int age or group is passed on. GetSuccessieVars treats
         // unlisted groups through its default case.
         if (!a.geheel("Leeftijd", leeftijd) || !a.geheel("Groep", groep))
             return false;
         Fiscaal::TSuccessieVars v;
         Fiscaal::GetSuccessieVars(leeftijd, groep, v);
         uit = QJsonObject{{"vrijstelling", v.vrijstelling},
                           {"vrijstelminim", v.vrijstelminim},
                           {"pensioenimputatie", v.pensioenimputatie},
                           {"pensioenpercmindering", v.pensioenpercmindering},
                           {"beltariefgroep", v.beltariefgroep}};
         return true;
     }},
    {"GetSchenkingVars", [](Argumenten &a, QJsonValue &uit) {
         int groep = 0;
         if (!a.geheel("Groep", groep))
             return false;
         Fiscaal::TSchenkingVars v;
         Fiscaal::GetSchenkingVars(groep, v);
         uit = QJsonObject{{"vrijstelling", v.vrijstelling}, {"beltariefgroep", v.beltariefgroep}};
         return true;
     }},
    {"LeeftijdOpDatum", [](Argumenten &a, QJsonValue &uit) {
         QDate peildatum, geboortedatum;
         if (!a.datum("peildatum", peildatum) || !a.datum("geboortedatum", geboortedatum))
             return false;
         uit = Fiscaal::LeeftijdOpDatum(peildatum, geboortedatum);
         return true;
     }},
    {"GeborenVoor", [](Argumenten &a, QJsonValue &uit) {
         int jaren = 0, maanden = 0;
         QDate datum, peildatum;
         // Bounded so that the moved date stays a real calendar date.
         if (!a.geheel("jaren", jaren, -9999, 9999) || !a.geheel("maanden", maanden, -119988, 119988)
             || !a.datum("datum", datum) || !a.datum("peildatum", peildatum))
             return false;
         uit = Fiscaal::GeborenVoor(jaren, maanden, datum, peildatum);
         return true;
     }},
    {"FactorVruchtgebruik", [](Argumenten &a, QJsonValue &uit) {
         int leeftijd = 0;
         if (!a.geheel("leeftijd", leeftijd))
             return false;
         uit = Fiscaal::FactorVruchtgebruik(leeftijd);
         return true;
     }},
    {"Levensverwachting", [](Argumenten &a, QJsonValue &uit) {
         int leeftijd = 0;
         QString geslacht;
         if (!a.geheel("leeftijd", leeftijd) || !a.tekst("geslacht", geslacht))
             return false;
         uit = Fiscaal::Levensverwachting(leeftijd, geslacht);
         return true;
     }},
    {"RenteIndex", [](Argumenten &a, QJsonValue &uit) {
         Currency percentage;
         if (!a.bedrag("percentage", percentage))
             return false;
         uit = Fiscaal::RenteIndex(percentage);
         return true;
     }},
    {"OvereenkomendeRente", [](Argumenten &a, QJsonValue &uit) {
         int jaren = 0, index = 0;
         // These bounds match the table's 50 years and 30 rates; outside them OvereenkomendeRente
         // would answer 0 anyway.
         if (!a.geheel("jaren", jaren, 1, 50) || !a.geheel("index", index, 1, 30))
             return false;
         uit = JsonRij::bedragWaarde(Fiscaal::OvereenkomendeRente(jaren, index));
         return true;
     }},
    {"BerekenOvereenkomendeRente", [](Argumenten &a, QJsonValue &uit) {
         int jaren = 0;
         Currency percentage;
         if (!a.geheel("jaren", jaren) || !a.bedrag("percentage", percentage))
             return false;
         uit = JsonRij::bedragWaarde(Fiscaal::BerekenOvereenkomendeRente(jaren, percentage));
         return true;
     }},
    {"CalcPensioenImputatieBepTijd", [](Argumenten &a, QJsonValue &uit) {
         int code = 0, leeftijd = 0, looptijd = 0;
         qint64 pensioen = 0;
         if (!a.geheel("Code", code) || !a.geheel("Leeftijd", leeftijd) || !a.geheel("Looptijd", looptijd)
             || !a.geheel("Pensioen", pensioen, -999999999999LL, 999999999999LL))
             return false;
         // The pension bound keeps every term's product inside the 128-bit sum. A result past 64
         // bits comes back clamped, and this check refuses it.
         const qint64 waarde = Fiscaal::CalcPensioenImputatieBepTijd(code, leeftijd, looptijd, pensioen);
         // A JSON number holds whole numbers exactly only up to 2^53; a larger one would be written
         // rounded, so it is refused instead.
         constexpr qint64 Exact = qint64(1) << 53;
         // Exactly ±2^53 still passes, since it is representable; one more is refused.
         if (waarde > Exact || waarde < -Exact)
             return a.weigerUitkomst(QStringLiteral("uitkomst te groot om exact te schrijven"));
         uit = static_cast<double>(waarde);
         return true;
     }},
};

} // namespace

bool CalcFiscaal(const QJsonObject &invoer, QJsonObject &uitvoer, QString &fout)
{
    // Checked before the table search, so a missing or non-text name is reported as such, not as
    // an unknown function.
    const QJsonValue naam = invoer.value(QLatin1String("functie"));
    if (!naam.isString()) {
        fout = QStringLiteral("\"functie\" ontbreekt of is geen tekst");
        return false;
    }
    for (const auto &aanroep : aanroepen) {
        if (naam.toString() != QLatin1String(aanroep.naam))
            continue;
        Argumenten args(invoer, fout);
        QJsonValue resultaat;
        // geenOverige runs only after the function succeeded, so a missing or bad argument is
        // reported before a stray key.
        if (!aanroep.functie(args, resultaat) || !args.geenOverige())
            return false;
        // The output object is replaced only here, on success.
        uitvoer = QJsonObject{{"resultaat", resultaat}};
        return true;
    }
    // Reached only when no table entry has this exact name.
    fout = QStringLiteral("onbekende functie: %1").arg(naam.toString());
    return false;
}
