#include "rapportvenster/RapportUitvoer.h"

#include "rapportvenster/TRapportVoorbeeld.h"
#include "reports/RapportTekenaar.h"

#include <QDir>
#include <QFileDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

namespace RapportUitvoer {

QString standaardPdfPad()
{
    QString map = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (map.isEmpty())
        map = QDir::homePath();
    return QDir(map).filePath(QStringLiteral("Report.pdf"));
}

bool drukAf(const RapportDocument &doc, QPrinter &printer)
{
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QSizeF(doc.breedte, doc.hoogte), QPageSize::Millimeter));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(doc.titel);
    QPainter p;
    if (!p.begin(&printer))
        return false;
    for (int i = 0; i < doc.paginas.size(); ++i) {
        if (i > 0)
            printer.newPage();
        RapportTekenaar::tekenPagina(p, doc.paginas[i]);
    }
    return p.end();
}

PrinterSessie::PrinterSessie() : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}
PrinterSessie::~PrinterSessie() = default;

bool PrinterSessie::druk(const RapportDocument &doc, bool metDialoog, QWidget *ouder)
{
    if (metDialoog) {
        const bool ok = printDialoog ? printDialoog(*m_printer) : [&] {
            QPrintDialog dialoog(m_printer.get(), ouder);
            dialoog.setOption(QAbstractPrintDialog::PrintToFile, false);
            return dialoog.exec() == QDialog::Accepted;
        }();
        if (!ok)
            return false;
    }
    return drukAf(doc, *m_printer);
}

bool toon(const RapportDocument &doc, Apparaat apparaat, QWidget *ouder, QString *fout)
{
    switch (apparaat) {
    case Apparaat::Scherm: {
        TRapportVoorbeeld voorbeeld(doc, ouder);
        voorbeeld.exec();
        return true;
    }
    case Apparaat::Printer: {
        PrinterSessie sessie;
        return sessie.druk(doc, true, ouder);
    }
    case Apparaat::PDF: {
        const QString pad = QFileDialog::getSaveFileName(ouder, QStringLiteral("Opslaan als PDF"), standaardPdfPad(),
                                                         QStringLiteral("PDF-bestanden (*.pdf)"));
        if (pad.isEmpty())
            return false;
        QString reden;
        if (!RapportTekenaar::schrijfPdf(doc, pad, reden)) {
            if (fout)
                *fout = reden;
            return false;
        }
        return true;
    }
    }
    return false;
}

} // namespace RapportUitvoer
