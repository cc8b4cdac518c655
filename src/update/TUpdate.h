#pragma once

#include <QDateTime>
#include <QString>

// One entry of the published update list. A null date stands for "none" (no mandatory
// threshold).
struct TUpdate {
    QString Produkt;
    quint16 Belastingjaar = 0; // 0 = every tax year
    QString Module;
    QDateTime Verschijningsdatum;
    QString Bestemming;
    QString FtpBronMap;
    QString Bron;
    QString MD5Hash;
    qint64 Omvang = 0;
    QString Reden; // line breaks as "\r\n"
    QDateTime VerplichtAlsGeinstalleerdeVersieOuderIsDan;
};
