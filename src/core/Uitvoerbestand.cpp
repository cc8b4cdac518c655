#include "core/Uitvoerbestand.h"

#include <QDir>
#include <QFileInfo>

Uitvoerbestand::Uitvoerbestand(const QString &pad, const QString &soort) : m_pad(pad), m_soort(soort), m_bestand(pad)
{
    // Never write in place: a failure half-way would destroy the file that was there.
    m_bestand.setDirectWriteFallback(false);
}

Uitvoerbestand::~Uitvoerbestand()
{
    verwerp();
}

bool Uitvoerbestand::mislukt(const QString &detail)
{
    m_fout = QStringLiteral("Het %1 \"%2\" kan niet worden geschreven; een bestaand bestand met die naam is "
                            "niet veranderd. Controleer of er ruimte genoeg is op de schijf en of de map "
                            "beschrijfbaar is.")
                 .arg(m_soort, QDir::toNativeSeparators(m_pad));
    if (!detail.isEmpty())
        m_fout += u'\n' + detail;
    verwerp();
    return false;
}

bool Uitvoerbestand::open()
{
    m_fout.clear();
    const QFileInfo doel(m_pad);
    if (doel.isDir())
        return mislukt(QStringLiteral("Er staat een map met die naam."));
    if (!QFileInfo(doel.absolutePath()).isDir())
        return mislukt(QStringLiteral("De map \"%1\" bestaat niet.").arg(QDir::toNativeSeparators(doel.absolutePath())));
    if (!m_bestand.open(QIODevice::WriteOnly))
        return mislukt(m_bestand.errorString());
    return true;
}

bool Uitvoerbestand::schrijf(const QByteArray &inhoud)
{
    if (!m_bestand.isOpen())
        return mislukt({});
    if (m_bestand.write(inhoud) != inhoud.size())
        return mislukt(m_bestand.errorString());
    return true;
}

bool Uitvoerbestand::voltooi()
{
    if (!m_bestand.isOpen())
        return mislukt({});
    // A write error that happened inside a buffer or a writer that does not look at its
    // device's answers shows here at the latest; the rename only happens when there was none.
    if (!m_bestand.flush() || m_bestand.error() != QFileDevice::NoError)
        return mislukt(m_bestand.errorString());
    if (!m_bestand.commit())
        return mislukt(m_bestand.errorString());
    return true;
}

void Uitvoerbestand::verwerp()
{
    if (m_bestand.isOpen())
        m_bestand.cancelWriting(), m_bestand.commit();
}

bool Uitvoerbestand::schrijfAlles(const QString &pad, const QByteArray &inhoud, QString &fout)
{
    Uitvoerbestand b(pad);
    if (!(b.open() && b.schrijf(inhoud) && b.voltooi())) {
        fout = b.fout();
        return false;
    }
    return true;
}
