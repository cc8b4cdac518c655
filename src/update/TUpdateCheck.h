#pragma once

#include "update/TUpdateInfo.h"

#include <QDateTime>
#include <functional>

// The update list as seen by one installed program: its product, tax year, module and release
// date decide which entries are updates for it and whether one is mandatory.
class TUpdateCheck : public TUpdateInfo
{
public:
    // Shows the found updates to the user and answers whether "do not show again" was ticked.
    using Toner = std::function<bool(const QString &info, bool verplicht)>;

    TUpdateCheck(const QString &pProdukt, const QDateTime &pGeinstalleerdeVersie, const QString &pModule,
                 quint16 pBelastingjaar);

    // After `Init`: whether the list holds an update for this program. The notes of every such
    // update go into `info`, newest last as they stand in the list. When the update is mandatory,
    // or newer than what the user chose to stop seeing, `toon` is offered it; a tick there
    // hides optional updates up to the newest one found. Release dates are compared by calendar
    // day. False with `CheckStatus` set when called before `Init`.
    bool UpdateBeschikbaar(bool &IsVerplichteUpdate, QString &info, QString &CheckStatus,
                           const Toner &toon = {});

    // Whether the last `UpdateBeschikbaar` offered its result to `toon`.
    bool getoond() const { return m_getoond; }
    // The per-user key of this program's "do not show again" date.
    QString NegeerSleutel() const;
    static inline const QString NegeerUpdatesTM = QStringLiteral("NegeerUpdatesTM");

private:
    QString FProdukt;
    quint16 FBelastingjaar;
    QString FModule;
    QDateTime FGeinstalleerdeVersie;
    bool m_getoond = false;
};
