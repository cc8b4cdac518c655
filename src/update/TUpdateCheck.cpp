/*
 * Decides, for one installed program, which entries of the loaded list are updates for it, and
 * whether to offer them to the user. `UpdateBeschikbaar` needs `Init` from `TUpdateInfo` to have
 * filled `FUpdateLijst`. It compares calendar days. It keeps, in a per-user value under
 * `NegeerSleutel`, the newest release day the user chose to stop seeing.
 */
#include "update/TUpdateCheck.h"

#include "update/TUpdateUtils.h"
#include "update/UpdateFormaat.h"

TUpdateCheck::TUpdateCheck(const QString &pProdukt, const QDateTime &pGeinstalleerdeVersie, const QString &pModule,
                           quint16 pBelastingjaar)
    : FProdukt(pProdukt), FBelastingjaar(pBelastingjaar), FModule(pModule), FGeinstalleerdeVersie(pGeinstalleerdeVersie)
{
}

QString TUpdateCheck::NegeerSleutel() const
{
    // Example: product "ib", tax year 0 and module "kern" give `Sleutel` + "IB-0-KERN".
    // Upper-casing lets spellings that differ only in case share one key, matching the
    // case-insensitive comparison below.
    return UpdateInstellingen::Sleutel + FProdukt.toUpper() + u'-' + QString::number(FBelastingjaar) + u'-'
           + FModule.toUpper();
}

bool TUpdateCheck::UpdateBeschikbaar(bool &IsVerplichteUpdate, QString &info, QString &CheckStatus, const Toner &toon)
{
    // All outputs are reset first, so an early return never leaves values from an earlier call.
    IsVerplichteUpdate = false;
    info.clear();
    m_getoond = false;
    if (!FUpdateLijst) {
        CheckStatus = QStringLiteral("UpdateCheck is nog niet geinitialiseerd.");
        return false;
    }
    CheckStatus = QStringLiteral("OK");
    // Whole days: a list that gives a time of day must not turn the installed release itself, or
    // a day the user already dismissed, into something new.
    const QDate geinstalleerd = FGeinstalleerdeVersie.date();
    QDate nieuwste;
    bool gevonden = false;
    for (int i = 0; i < FUpdateLijst->AantalUpdates(); ++i) {
        const TUpdate &u = FUpdateLijst->GetItem(i);
        // An entry with tax year 0 applies to every tax year.
        if (u.Belastingjaar != 0 && u.Belastingjaar != FBelastingjaar)
            continue;
        if (u.Produkt.compare(FProdukt, Qt::CaseInsensitive) != 0 || u.Module.compare(FModule, Qt::CaseInsensitive) != 0)
            continue;
        const QDate verschenen = u.Verschijningsdatum.date();
        // Only a release day strictly after the installed day counts; the same day does not.
        if (!(verschenen > geinstalleerd))
            continue;
        gevonden = true;
        if (!info.isEmpty())
            info += QStringLiteral("\r\n\r\n");
        info += verschenen.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral("\r\n") + u.Reden;
        // Tracks the latest matching release day, whatever the order of the list.
        if (!nieuwste.isValid() || verschenen > nieuwste)
            nieuwste = verschenen;
        // The threshold is inclusive: a program installed on the threshold day itself must update.
        if (u.VerplichtAlsGeinstalleerdeVersieOuderIsDan.isValid()
            && geinstalleerd <= u.VerplichtAlsGeinstalleerdeVersieOuderIsDan.date())
            IsVerplichteUpdate = true;
    }
    if (!gevonden)
        return false;
    const QDate negeer = UpdateFormaat::leesDatumTijd(TUpdateUtils::MyRegCU_ReadString(NegeerSleutel(), NegeerUpdatesTM)).date();
    // Example: a stored day equal to `nieuwste` suppresses an optional update. A mandatory one is
    // shown regardless of the stored day.
    if (IsVerplichteUpdate || !negeer.isValid() || negeer < nieuwste) {
        m_getoond = true;
        // `m_getoond` is set even when no `toon` is given. The stored day only moves when `toon`
        // reports the tick.
        if (toon && toon(info, IsVerplichteUpdate))
            TUpdateUtils::MyRegCU_WriteString(NegeerSleutel(), NegeerUpdatesTM, UpdateFormaat::schrijfDatum(nieuwste));
    }
    // True whenever a matching update exists, whether or not it was shown.
    return true;
}
