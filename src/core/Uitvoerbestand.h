#pragma once

#include <QSaveFile>
#include <QString>

class QByteArray;
class QIODevice;

// Every file the program writes for the user (a PDF, a downloaded file, an export) goes through
// here. The content goes to a temporary file beside the target; only when every write and the
// final flush to disk succeeded is it renamed over the target, in one step. A full disk, a
// read-only folder or a program that stops half-way therefore never leaves a truncated file, and
// an older file of the same name stays exactly as it was. Failures answer false with a Dutch
// message that names the file.
class Uitvoerbestand
{
public:
    // `soort` names the kind of file in the messages ("PDF-bestand"; "bestand" unless given).
    explicit Uitvoerbestand(const QString &pad, const QString &soort = QStringLiteral("bestand"));
    // Without voltooi() the temporary file is removed and the target left alone.
    ~Uitvoerbestand();
    Uitvoerbestand(const Uitvoerbestand &) = delete;
    Uitvoerbestand &operator=(const Uitvoerbestand &) = delete;

    // Creates the temporary file (not the folder: a folder that does not exist is an error).
    bool open();
    // Where a writer that takes a device (a PDF writer) puts the content; valid after open().
    QIODevice *apparaat() { return &m_bestand; }
    bool schrijf(const QByteArray &inhoud);
    // Flushes, checks that nothing failed on the way and puts the file in place. Answers false
    // (target untouched) when any write failed or the rename failed.
    bool voltooi();
    // Drops what was written; the target stays as it was.
    void verwerp();

    // The Dutch message of the last failure, naming the target; empty when nothing failed.
    const QString &fout() const { return m_fout; }
    const QString &pad() const { return m_pad; }

    // All of `inhoud` to `pad` in one go: open, write, voltooi.
    static bool schrijfAlles(const QString &pad, const QByteArray &inhoud, QString &fout);

private:
    bool mislukt(const QString &detail);

    QString m_pad;
    QString m_soort;
    QSaveFile m_bestand;
    QString m_fout;
};
