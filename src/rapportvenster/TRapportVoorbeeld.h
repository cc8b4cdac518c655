#pragma once

#include "reports/RapportDocument.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QScrollArea;

// The preview of a printed form: one page at a time, with page navigation, zoom, printing
// through the print dialog and saving as PDF. It opens maximised at 100 %.
class TRapportVoorbeeld : public QDialog
{
    Q_OBJECT
public:
    explicit TRapportVoorbeeld(const RapportDocument &doc, QWidget *parent = nullptr);

    int pagina() const { return m_pagina; }
    int aantalPaginas() const { return int(m_doc.paginas.size()); }
    // Zoom in percent of the paper's real size on this screen.
    int zoom() const { return m_zoom; }

    void gaNaarPagina(int pagina);
    void zetZoom(int procent);
    // What the buttons do; the dialogs they open can be replaced for tests.
    bool drukAf();
    bool bewaarAlsPdf();
    std::function<bool(class QPrinter &)> printDialoog;
    std::function<QString(const QString &voorstel)> bestandDialoog;
    // Where a failed print or save is said: the program's message boxes unless a caller gives
    // its own service.
    class Meldingen *meldingen = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void toonPagina();
    void meldFout(const QString &tekst);

    RapportDocument m_doc;
    int m_pagina = 0;
    int m_zoom = 100;
    QScrollArea *m_scroll;
    QLabel *m_beeld;
    QLabel *m_paginaTekst;
    QComboBox *m_zoomKeuze;
};
