#pragma once

#include <QList>
#include <QString>

#include <utility>

// Every message the user sees goes through this interface. Windows use the message-box
// implementation; tests and the command line record the texts and answer confirmations from
// a script, so no modal box ever blocks them.
class Meldingen
{
public:
    enum class Soort { Fout, Waarschuwing, Informatie, Bevestiging };
    enum class Knoppen { OkCancel, YesNo, YesNoCancel, CancelIgnore };
    enum class Antwoord { Ok, Cancel, Yes, No, Ignore };

    virtual ~Meldingen() = default;
    virtual void fout(const QString &tekst) = 0;
    virtual void waarschuwing(const QString &tekst) = 0;
    virtual void informatie(const QString &tekst) = 0;
    // A question with buttons; `soort` picks the box's look (a delete warning with OK/Cancel,
    // an error with Cancel/Ignore) and is kept by the recording implementation.
    virtual Antwoord bevestiging(const QString &tekst, Knoppen knoppen = Knoppen::OkCancel,
                                 Soort soort = Soort::Bevestiging) = 0;

    // True when the confirmation was answered OK or Yes.
    bool bevestigd(const QString &tekst, Knoppen knoppen = Knoppen::OkCancel)
    {
        const Antwoord a = bevestiging(tekst, knoppen);
        return a == Antwoord::Ok || a == Antwoord::Yes;
    }
};

// The messages of one attempt of work that may be run again from the start (a calculation a
// server broke off because it collided with another workstation's): a new attempt begins with
// wis(), and doorgeven() shows what the last attempt said, so that a retried check speaks once.
// A question cannot wait for the end and is asked at once.
class UitgesteldeMeldingen : public Meldingen
{
public:
    explicit UitgesteldeMeldingen(Meldingen &doel) : m_doel(doel) {}
    void fout(const QString &tekst) override { m_lijst.append({Soort::Fout, tekst}); }
    void waarschuwing(const QString &tekst) override { m_lijst.append({Soort::Waarschuwing, tekst}); }
    void informatie(const QString &tekst) override { m_lijst.append({Soort::Informatie, tekst}); }
    Antwoord bevestiging(const QString &tekst, Knoppen knoppen, Soort soort = Soort::Bevestiging) override
    {
        return m_doel.bevestiging(tekst, knoppen, soort);
    }
    void wis() { m_lijst.clear(); }
    void doorgeven()
    {
        const QList<QPair<Soort, QString>> lijst = std::exchange(m_lijst, {});
        for (const auto &[soort, tekst] : lijst) {
            if (soort == Soort::Fout)
                m_doel.fout(tekst);
            else if (soort == Soort::Waarschuwing)
                m_doel.waarschuwing(tekst);
            else
                m_doel.informatie(tekst);
        }
    }

private:
    Meldingen &m_doel;
    QList<QPair<Soort, QString>> m_lijst;
};

// Keeps every message in order and answers confirmations from a queue (then the default).
class OpnameMeldingen : public Meldingen
{
public:
    struct Melding {
        Soort soort;
        QString tekst;
    };

    void fout(const QString &tekst) override { m_meldingen.append({Soort::Fout, tekst}); }
    void waarschuwing(const QString &tekst) override { m_meldingen.append({Soort::Waarschuwing, tekst}); }
    void informatie(const QString &tekst) override { m_meldingen.append({Soort::Informatie, tekst}); }
    Antwoord bevestiging(const QString &tekst, Knoppen, Soort soort = Soort::Bevestiging) override
    {
        m_meldingen.append({soort, tekst});
        return m_antwoorden.isEmpty() ? m_standaard : m_antwoorden.takeFirst();
    }

    void zetAntwoorden(const QList<Antwoord> &antwoorden) { m_antwoorden = antwoorden; }
    void zetStandaardAntwoord(Antwoord a) { m_standaard = a; }
    const QList<Melding> &meldingen() const { return m_meldingen; }
    QStringList teksten() const
    {
        QStringList out;
        for (const auto &m : m_meldingen)
            out << m.tekst;
        return out;
    }
    void wis() { m_meldingen.clear(); }

    static QString soortNaam(Soort s)
    {
        switch (s) {
        case Soort::Fout: return QStringLiteral("fout");
        case Soort::Waarschuwing: return QStringLiteral("waarschuwing");
        case Soort::Informatie: return QStringLiteral("informatie");
        case Soort::Bevestiging: return QStringLiteral("bevestiging");
        }
        return {};
    }

private:
    QList<Melding> m_meldingen;
    QList<Antwoord> m_antwoorden;
    Antwoord m_standaard = Antwoord::Cancel;
};
